#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int frequency)
    : name_(std::move(name)),
      pcm_(std::move(pcm)),
      channels_(channels),
      frequency_(frequency),
      serial_(nextSerial++) {}

bool AudioClip::Valid(const std::string& name, size_t count, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("Audio clip '" + name + "' needs 1 or 2 channels, not " +
                   std::to_string(channels));
        return false;
    }
    if (frequency <= 0) {
        Log::Error("Audio clip '" + name + "' needs a positive sample rate");
        return false;
    }
    if (count % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip '" + name + "' has a partial sample frame");
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // NaN becomes silence rather than an arbitrary value.
        float clipped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clipped * 32767.0f));
    });
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(pcm), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreatePcm16(std::string name,
                                                  std::span<const int16_t> samples, int channels,
                                                  int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::vector<int16_t>(samples.begin(), samples.end()),
                      channels, frequency));
}

}  // namespace engine
