#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Frame times summed in floats land a hair short of the clip's end; a device would not be heard
// to play on for a microsecond either.
constexpr double kEndTolerance = 1e-5;
}  // namespace

AudioBackend::Voice SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip,
                                             const VoiceSettings& settings) {
    if (!clip || clip->samples() == 0) {
        return 0;
    }
    Voice voice = next_++;
    if (next_ == 0) {
        next_ = 1;
    }
    VoiceData data;
    data.length = static_cast<double>(clip->samples()) / clip->frequency();
    data.settings = settings;
    data.startFrame = Time::frameCount();
    voices_[voice] = data;
    return voice;
}

void SilentAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.settings = settings;
    }
}

void SilentAudioBackend::SetPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

void SilentAudioBackend::Stop(Voice voice) {
    voices_.erase(voice);
}

const SilentAudioBackend::VoiceData* SilentAudioBackend::Find(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? &it->second : nullptr;
}

AudioBackend::VoiceState SilentAudioBackend::State(Voice voice) const {
    const VoiceData* data = Find(voice);
    if (data == nullptr || data->finished) {
        return VoiceState::Stopped;
    }
    return data->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SilentAudioBackend::Time(Voice voice) const {
    const VoiceData* data = Find(voice);
    return data != nullptr && !data->finished ? static_cast<float>(data->position) : 0.0f;
}

void SilentAudioBackend::Update(float deltaSeconds) {
    long frame = Time::frameCount();
    for (auto& [voice, data] : voices_) {
        if (data.finished || data.paused || data.startFrame >= frame) {
            continue;
        }
        data.position += static_cast<double>(deltaSeconds) * data.settings.pitch;
        if (data.position + kEndTolerance >= data.length) {
            if (data.settings.loop) {
                data.position = std::fmod(data.position + kEndTolerance, data.length);
                if (data.position < kEndTolerance) {
                    data.position = 0.0;
                }
            } else {
                data.finished = true;
                data.position = 0.0;
            }
        }
    }
}

}  // namespace engine
