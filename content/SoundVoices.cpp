#include "content/SoundVoices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Oscillator.h"
#include "content/SoundBuffer.h"
#include "content/SynthNoise.h"

namespace {

// Every struck sound rises over a millisecond: a jump from silence is heard as a click.
constexpr float kStrikeRise = 0.001f;

// Frames for a sound that decays over `decay` seconds, with a final fade to exactly 0.
struct Decay {
    Decay(float decay, float rate)
        : frames(std::max(2, static_cast<int>(decay * rate))),
          rise(std::max(1, static_cast<int>(kStrikeRise * rate))),
          fade(std::max(1, std::min(frames / 4, static_cast<int>(0.004f * rate)))) {}

    // The edges: the rise at the start and the last fade.
    float Edge(int i) const {
        const float in = std::min(1.0f, static_cast<float>(i) / static_cast<float>(rise));
        const float out = std::min(1.0f, static_cast<float>(frames - i) / static_cast<float>(fade));
        return in * out;
    }

    int frames;
    int rise;
    int fade;
};

}  // namespace

float SoundVoices::FallFactor(float seconds, float rate) {
    return std::exp(std::log(0.001f) / std::max(1.0f, seconds * rate));
}

void SoundVoices::Bell(SoundBuffer& out, int at, float hz, std::span<const Partial> partials,
                       float level, float pan) {
    const auto rate = static_cast<float>(out.rate());
    float longest = 0.0f;
    struct Ringing {
        float step;
        float phase;
        float level;
        float factor;
    };
    std::vector<Ringing> ringing;
    for (const Partial& p : partials) {
        // Partials above the Nyquist limit would fold back as noise.
        if (hz * p.ratio < 0.45f * rate) {
            ringing.push_back(
                {hz * p.ratio / rate, 0.0f, p.level * level, FallFactor(p.decay, rate)});
            longest = std::max(longest, p.decay);
        }
    }
    const Decay decay(longest, rate);
    out.Play(at, decay.frames, pan, [&](int i) {
        float sum = 0.0f;
        for (Ringing& r : ringing) {
            sum += r.level * Oscillator::Sine(r.phase);
            r.phase += r.step;
            r.phase -= r.phase >= 1.0f ? 1.0f : 0.0f;
            r.level *= r.factor;
        }
        return sum * decay.Edge(i);
    });
}

void SoundVoices::NoiseBurst(SoundBuffer& out, int at, Biquad filter, float attack, float decay,
                             float level, SynthNoise& noise, float pan) {
    const auto rate = static_cast<float>(out.rate());
    const Decay length(attack + decay, rate);
    const int attackFrames = std::max(1, static_cast<int>(attack * rate));
    const float factor = FallFactor(decay, rate);
    float amplitude = level;
    out.Play(at, length.frames, pan, [&](int i) {
        float gain =
            level * std::min(1.0f, static_cast<float>(i) / static_cast<float>(attackFrames));
        if (i >= attackFrames) {
            amplitude *= factor;
            gain = amplitude;
        }
        return filter.Process(noise.White()) * gain * length.Edge(i);
    });
}

void SoundVoices::Thump(SoundBuffer& out, int at, float startHz, float endHz, float sweep,
                        float decay, float level, float pan) {
    const auto rate = static_cast<float>(out.rate());
    const Decay length(decay, rate);
    const float sweepFactor = std::exp(-1.0f / std::max(1.0f, sweep * rate));
    const float factor = FallFactor(decay, rate);
    float glide = startHz - endHz;
    float amplitude = level;
    float phase = 0.0f;
    out.Play(at, length.frames, pan, [&](int i) {
        const float value = amplitude * Oscillator::Sine(phase) * length.Edge(i);
        phase += (endHz + glide) / rate;
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        glide = std::abs(glide) < 1e-3f ? 0.0f : glide * sweepFactor;
        amplitude *= factor;
        return value;
    });
}
