#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::Initialize(bool allowDevice, const std::string& deviceName) {
    Shutdown();
    std::string reason = "audio device not allowed";
    if (allowDevice) {
        if (auto device = OpenAlBackend::Open(deviceName, &reason)) {
            Log::Info("Audio device: " + device->deviceName());
            backend_ = std::move(device);
        }
    }
    if (!backend_) {
        Log::Warning("No audio (" + reason + "); sounds play silently");
        backend_ = std::make_unique<SilentAudioBackend>();
    }
    // Room for every voice a busy street plays at once, so a horn or a door starting in the
    // middle of play allocates nothing.
    voices_.reserve(kReservedVoices);
    active_ = this;
    warnedNotInitialized_ = false;
    Engine::AddSystem(this);
}

void AudioSystem::Shutdown() {
    if (!backend_) {
        return;
    }
    StopAll();
    backend_.reset();
    Engine::RemoveSystem(this);
    if (active_ == this) {
        active_ = nullptr;
    }
}

void AudioSystem::StopAll() {
    for (const SourceVoice& v : voices_) {
        backend_->Stop(v.voice);
    }
    voices_.clear();
}

void AudioSystem::WarnNotInitialized(const Object* context) {
    if (!warnedNotInitialized_) {
        Log::Warning("Audio is not initialised; the sound is not played", context);
        warnedNotInitialized_ = true;
    }
}

AudioBackend::VoiceSettings AudioSystem::SettingsOf(const AudioSource& source) {
    AudioBackend::VoiceSettings settings;
    settings.volume = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    // NaN fails every comparison, so it ends at the lower bound rather than reaching the device.
    settings.pitch = source.pitch >= AudioSource::kMinPitch
                         ? std::min(source.pitch, AudioSource::kMaxPitch)
                         : AudioSource::kMinPitch;
    settings.loop = source.loop;
    settings.spatial = source.spatial;
    settings.position = source.transform().position();
    settings.minDistance = source.minDistance;
    settings.maxDistance = source.maxDistance;
    return settings;
}

const AudioSystem::SourceVoice* AudioSystem::Find(const AudioSource& source) const {
    for (const SourceVoice& v : voices_) {
        if (v.source.Id() == source.Id()) {
            return &v;
        }
    }
    return nullptr;
}

void AudioSystem::Play(AudioSource& source) {
    Stop(source);
    AudioBackend::Voice voice = backend_->Play(source.clip, SettingsOf(source));
    if (voice != 0) {
        voices_.push_back(SourceVoice{&source, voice});
    }
}

void AudioSystem::Stop(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->source.Id() == source.Id()) {
            backend_->Stop(it->voice);
            voices_.erase(it);
            return;
        }
    }
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    if (const SourceVoice* v = Find(source)) {
        backend_->SetPaused(v->voice, paused);
    }
}

AudioBackend::VoiceState AudioSystem::StateOf(const AudioSource& source) const {
    const SourceVoice* v = Find(source);
    return v != nullptr ? backend_->State(v->voice) : AudioBackend::VoiceState::Stopped;
}

float AudioSystem::TimeOf(const AudioSource& source) const {
    const SourceVoice* v = Find(source);
    return v != nullptr ? backend_->Time(v->voice) : 0.0f;
}

void AudioSystem::EndFrame() {
    if (!backend_) {
        return;
    }
    if (AudioListener* listener = AudioListener::Current()) {
        backend_->SetListener(listener->transform().position(), listener->transform().rotation());
    } else {
        backend_->SetListener(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // OnDisable stops a source normally; this catches sources torn down without their hooks.
    std::erase_if(voices_, [this](const SourceVoice& v) {
        AudioSource* source = v.source.Get();
        if (source == nullptr || !source->Audible()) {
            backend_->Stop(v.voice);
            return true;
        }
        backend_->Apply(v.voice, SettingsOf(*source));
        return false;
    });
    backend_->Update(Time::unscaledDeltaTime());
    std::erase_if(voices_, [this](const SourceVoice& v) {
        if (backend_->State(v.voice) == AudioBackend::VoiceState::Stopped) {
            backend_->Stop(v.voice);
            return true;
        }
        return false;
    });
}

}  // namespace engine
