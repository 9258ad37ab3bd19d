#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class AudioClip;

// What plays sounds: a device (OpenAL) or nothing at all (the silent backend). A voice is one
// playing clip; the audio system holds one voice per playing source and feeds it the source's
// settings every frame.
class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is no voice
    enum class VoiceState { Stopped, Playing, Paused };
    struct VoiceSettings {
        float volume = 1.0f;  // 0..1, mute already applied
        float pitch = 1.0f;   // playback rate, > 0
        bool loop = false;
        bool spatial = false;        // positioned in the world, else played flat (2D)
        glm::vec3 position{0.0f};    // world position, for spatial voices
        float minDistance = 1.0f;    // closer than this the voice is at full volume
        float maxDistance = 500.0f;  // beyond this it gets no quieter
    };

    virtual ~AudioBackend() = default;

    // Whether sound really reaches a device.
    virtual bool hasDevice() const = 0;
    // Starts `clip` from its beginning; 0 when it cannot be played.
    virtual Voice Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    // Stops the voice and frees it; the handle is dead afterwards.
    virtual void Stop(Voice voice) = 0;
    // Stopped once a non-looping voice has reached the end of its clip (and for dead handles).
    virtual VoiceState State(Voice voice) const = 0;
    // Seconds into the clip.
    virtual float Time(Voice voice) const = 0;
    // The ears: world position and orientation (+Z forward, +Y up).
    virtual void SetListener(const glm::vec3& position, const glm::quat& rotation) = 0;
    // Once a frame, after the voices' settings, with the seconds the frame took.
    virtual void Update(float deltaSeconds) = 0;
    // Voices not yet stopped, for leak checks.
    virtual int voiceCount() const = 0;
};

}  // namespace engine
