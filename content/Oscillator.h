#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A tone generator that keeps its own phase, so its frequency can glide sample by sample (pitch
// sweeps, vibrato) without a jump in the wave. Saw and square are band-limited (PolyBLEP), so high
// notes do not alias into a whistle.
class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    // `phase` in cycles (0..1).
    Oscillator(Wave wave, float rate, float frequency, float phase = 0.0f)
        : wave_(wave), perSample_(1.0f / rate), phase_(phase) {
        SetFrequency(frequency);
    }

    void SetFrequency(float frequency) { step_ = frequency * perSample_; }

    // The wave at the current phase, then one sample on.
    float Next() {
        float value = 0.0f;
        switch (wave_) {
            case Wave::Sine:
                value = Sine(phase_);
                break;
            case Wave::Triangle:
                value = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
                break;
            case Wave::Saw:
                value = 2.0f * phase_ - 1.0f - Blep(phase_);
                break;
            case Wave::Square: {
                const float half = phase_ < 0.5f ? phase_ + 0.5f : phase_ - 0.5f;
                value = (phase_ < 0.5f ? 1.0f : -1.0f) + Blep(phase_) - Blep(half);
                break;
            }
        }
        phase_ += step_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
        }
        return value;
    }

    // sin(2 pi cycles) for any cycles, to about 3e-7: a table read between two entries, far
    // cheaper than std::sin in the inner loops of a whole song.
    static float Sine(float cycles) {
        float p = cycles - static_cast<float>(static_cast<int64_t>(cycles));
        if (p < 0.0f) {
            p += 1.0f;
        }
        const float at = p * static_cast<float>(kTableSize);
        const auto i = static_cast<int>(at);
        const float fraction = at - static_cast<float>(i);
        const float a = kSineTable[static_cast<size_t>(i)];
        return a + fraction * (kSineTable[static_cast<size_t>(i) + 1] - a);
    }

private:
    // Smooths the jump of a saw or square at phase 0 over one sample either side.
    float Blep(float t) const {
        if (t < step_) {
            t /= step_;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - step_) {
            t = (t - 1.0f) / step_;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    static constexpr int kTableSize = 4096;
    // One cycle and its first entry again, so a read never wraps; made by the compiler.
    static constexpr std::array<float, kTableSize + 1> kSineTable = [] {
        std::array<float, kTableSize + 1> table{};
        constexpr double kPi = 3.14159265358979323846;
        for (int i = 0; i <= kTableSize; ++i) {
            // Fold into -pi/2..pi/2, where the series converges fast.
            double x = 2.0 * kPi * static_cast<double>(i) / kTableSize;
            if (x > 1.5 * kPi) {
                x -= 2.0 * kPi;
            } else if (x > 0.5 * kPi) {
                x = kPi - x;
            }
            double term = x;
            double sum = x;
            for (int n = 1; n < 12; ++n) {
                term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
                sum += term;
            }
            table[static_cast<size_t>(i)] = static_cast<float>(sum);
        }
        return table;
    }();

    Wave wave_;
    float perSample_;
    float phase_;
    float step_ = 0.0f;
};
