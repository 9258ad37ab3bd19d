#include "engine/audio/OpenAlBackend.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

// The engine is left-handed (+Z forward), OpenAL right-handed (-Z forward): flip Z.
glm::vec3 ToAl(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName,
                                                   std::string* error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        if (error != nullptr) {
            *error = deviceName.empty() ? "no default audio device"
                                        : "cannot open audio device '" + deviceName + "'";
        }
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        if (error != nullptr) {
            *error = "cannot create an audio context";
        }
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->device_ = device;
    backend->context_ = context;
    // The "all devices" name is the device itself; the plain one may only name the library.
    const ALCchar* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE
                              ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                              : alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name != nullptr ? name : deviceName;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    for (auto& [voice, data] : voices_) {
        alSourceStop(data.source);
        alSourcei(data.source, AL_BUFFER, 0);
        idleSources_.push_back(data.source);
    }
    voices_.clear();
    if (!idleSources_.empty()) {
        alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    }
    for (auto& [serial, cached] : buffers_) {
        alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip->serial()); it != buffers_.end()) {
        return it->second.buffer;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    const auto& pcm = clip->pcm();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("Cannot upload audio clip '" + clip->name() + "'");
        return 0;
    }
    buffers_[clip->serial()] = CachedBuffer{clip, buffer};
    return buffer;
}

unsigned OpenAlBackend::TakeSource() {
    if (!idleSources_.empty()) {
        ALuint source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // The device ran out of voices: this sound is dropped, the game goes on.
        if (!warnedNoSource_) {
            Log::Warning("Too many sounds at once; some are not played");
            warnedNoSource_ = true;
        }
        return 0;
    }
    return source;
}

AudioBackend::Voice OpenAlBackend::Play(std::shared_ptr<const AudioClip> clip,
                                        const VoiceSettings& settings) {
    if (!clip || clip->samples() == 0) {
        return 0;
    }
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return 0;
    }
    ALuint source = TakeSource();
    if (source == 0) {
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Voice voice = next_++;
    if (next_ == 0) {
        next_ = 1;
    }
    voices_[voice] = VoiceData{source, std::move(clip)};
    Apply(voice, settings);
    alSourcePlay(source);
    return voice;
}

void OpenAlBackend::Apply(Voice voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    ALuint source = it->second.source;
    alSourcef(source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.spatial) {
        glm::vec3 p = ToAl(settings.position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.minDistance, 0.0f));
        alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, settings.minDistance));
    } else {
        // Flat sounds sit on the listener, so distance and direction never change them.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void OpenAlBackend::SetPaused(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) {
        alSourcePause(it->second.source);
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(it->second.source);
    }
}

void OpenAlBackend::Stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    ALuint source = it->second.source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    idleSources_.push_back(source);
    voices_.erase(it);
}

AudioBackend::VoiceState OpenAlBackend::State(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return VoiceState::Stopped;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_PLAYING:
            return VoiceState::Playing;
        case AL_PAUSED:
            return VoiceState::Paused;
        default:
            return VoiceState::Stopped;
    }
}

float OpenAlBackend::Time(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return 0.0f;
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::quat& rotation) {
    glm::vec3 p = ToAl(position);
    glm::vec3 at = ToAl(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    glm::vec3 up = ToAl(rotation * glm::vec3(0.0f, 1.0f, 0.0f));
    ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::FreeBuffersOfDeadClips() {
    // A clip that is gone cannot be on any voice (voices hold their clip), so its buffer is free.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::Update(float deltaSeconds) {
    FreeBuffersOfDeadClips();
}

}  // namespace engine
