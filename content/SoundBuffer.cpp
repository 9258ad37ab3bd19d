#include "content/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

SoundBuffer::SoundBuffer(int channels, int rate, int frames)
    : channels_(channels),
      rate_(rate),
      frames_(std::max(0, frames)),
      samples_(static_cast<size_t>(frames_) * static_cast<size_t>(channels), 0.0f) {}

void SoundBuffer::PanGains(float pan, float& left, float& right) {
    // Equal power, scaled so the centre keeps the level a mono voice would have.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398163f;
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
}

void SoundBuffer::Fold(int loopFrames) {
    if (loopFrames <= 0 || loopFrames >= frames_) {
        return;
    }
    const size_t loop = static_cast<size_t>(loopFrames) * static_cast<size_t>(channels_);
    for (size_t i = loop; i < samples_.size(); ++i) {
        samples_[i % loop] += samples_[i];
    }
    samples_.resize(loop);
    frames_ = loopFrames;
}

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

float SoundBuffer::Rms() const {
    if (samples_.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float s : samples_) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void SoundBuffer::Scale(float gain) {
    for (float& s : samples_) {
        s *= gain;
    }
}

void SoundBuffer::Normalize(float peak, float maxRms) {
    const float currentPeak = Peak();
    if (currentPeak <= 0.0f) {
        return;
    }
    float gain = peak / currentPeak;
    // The RMS level never exceeds the peak, so a cap at or above it cannot apply.
    if (maxRms < peak) {
        const float rms = Rms();
        if (rms * gain > maxRms) {
            gain = maxRms / rms;
        }
    }
    Scale(gain);
}

std::shared_ptr<engine::AudioClip> SoundBuffer::ToClip(const std::string& name) const {
    // Rounded here rather than by the clip: std::lround per sample is a good share of a song's
    // cost.
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float s = samples_[i] == samples_[i] ? std::clamp(samples_[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(s * 32767.0f + (s < 0.0f ? -0.5f : 0.5f));
    }
    return engine::AudioClip::CreatePcm16(name, pcm, channels_, rate_);
}
