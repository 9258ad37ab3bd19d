#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"

namespace engine {

bool AudioSource::Audible() const {
    return enabled() && gameObject().activeInHierarchy() && !gameObject().IsDestroyed() &&
           Lifecycle::IsLive(gameObject());
}

void AudioSource::Play() {
    if (!Audible()) {
        Log::Warning("Cannot play a disabled audio source", this);
        return;
    }
    if (!clip) {
        Log::Warning("Audio source has no clip to play", this);
        return;
    }
    if (AudioSystem* system = AudioSystem::Active()) {
        system->Play(*this);
    } else {
        AudioSystem::WarnNotInitialized(this);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Active()) {
        system->Stop(*this);
    }
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Active()) {
        system->SetPaused(*this, true);
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Active()) {
        system->SetPaused(*this, false);
    }
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Active();
    return system != nullptr && system->StateOf(*this) == AudioBackend::VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    AudioSystem* system = AudioSystem::Active();
    return system != nullptr && system->StateOf(*this) == AudioBackend::VoiceState::Paused;
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::Active();
    return system != nullptr ? system->TimeOf(*this) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
