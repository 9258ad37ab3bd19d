#pragma once

#include <memory>

#include "engine/object/Component.h"

namespace engine {

class AudioClip;

// Plays a clip through the active AudioSystem. Flat (2D) unless `spatial` is set, in which case
// the sound comes from this object's position as heard by the AudioListener. A source that is
// disabled, deactivated or destroyed stops.
class AudioSource final : public ComponentBase<AudioSource> {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; clamped to [kMinPitch, kMaxPitch] when applied
    bool loop = false;
    // Plays the clip whenever the source is enabled (first when it wakes up).
    bool playOnAwake = true;
    // Silences the source without stopping it: it keeps time as if heard.
    bool mute = false;
    bool spatial = false;
    // Spatial sources are at full volume within minDistance and get no quieter past maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    // Starts the clip from the beginning (restarting it if it was playing or paused).
    void Play();
    void Stop();
    // Holds the clip where it is; UnPause carries on from there.
    void Pause();
    void UnPause();
    // True while the clip is heard: false once it ended, and while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Enabled on an active object of a live scene (Awake may already play).
    bool Audible() const;
};

}  // namespace engine
