#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/Ref.h"

namespace engine {

class AudioSource;
class Object;

// Owns the audio backend and the voices of the playing sources. Initialize opens OpenAL unless
// told not to (headless); without a device it logs one warning and plays silently, keeping the
// same timing. Every frame, at EndFrame, it stops the voices of sources that were destroyed or
// disabled, hands the others their current settings and the listener's pose, then lets the
// backend advance by the frame's unscaled time (sound runs on the wall clock, not timeScale).
class AudioSystem final : public EngineSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device named `deviceName` (empty: the default one) if `allowDevice`, registers
    // with the engine and becomes the active system. Calling it again starts over.
    void Initialize(bool allowDevice, const std::string& deviceName = {});
    // Stops every sound, closes the device and unregisters.
    void Shutdown();

    bool initialized() const { return backend_ != nullptr; }
    bool hasDevice() const { return backend_ != nullptr && backend_->hasDevice(); }
    AudioBackend* backend() const { return backend_.get(); }
    // Sources with a voice (playing or paused).
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // The system sources play through: the last one initialised and not yet shut down.
    static AudioSystem* Active() { return active_; }

    void EndFrame() override;

    // Voices the system keeps room for from the start.
    static constexpr size_t kReservedVoices = 64;

private:
    friend class AudioSource;
    struct SourceVoice {
        Ref<AudioSource> source;
        AudioBackend::Voice voice = 0;
    };

    void Play(AudioSource& source);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    AudioBackend::VoiceState StateOf(const AudioSource& source) const;
    float TimeOf(const AudioSource& source) const;
    // Logged once for each time no system is active when a source plays.
    static void WarnNotInitialized(const Object* context);

    static AudioBackend::VoiceSettings SettingsOf(const AudioSource& source);
    const SourceVoice* Find(const AudioSource& source) const;
    void StopAll();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<SourceVoice> voices_;
    static inline AudioSystem* active_ = nullptr;
    static inline bool warnedNotInitialized_ = false;
};

}  // namespace engine
