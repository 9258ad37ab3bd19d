#pragma once

#include <cmath>

// The gentlest filter: a 6 dB per octave low-pass (its remainder is the matching high-pass), for
// taming noise and softening edges where a biquad's sharper knee is not needed.
class OnePole {
public:
    OnePole(float rate, float cutoff) { SetCutoff(rate, cutoff); }

    void SetCutoff(float rate, float cutoff) {
        coefficient_ = 1.0f - std::exp(-6.28318531f * cutoff / rate);
    }
    float LowPass(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};
