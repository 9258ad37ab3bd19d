/*
 * Works out the coefficients of a two-pole filter for four responses. Each design turns a
 * frequency into an angle, derives its six raw coefficients, and hands them to one normalising
 * step that Process then relies on.
 */
#include "content/Biquad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;

// The angle of `frequency`, kept below the Nyquist limit where the designs fall apart.
float Omega(float rate, float frequency) {
    // At a rate of 48000, a request for 30000 is held to 23520.
    return kTwoPi * std::clamp(frequency, 1.0f, 0.49f * rate) / rate;
}

}  // namespace

// The factories start from a pass-through filter with cleared state, then tune it.
Biquad Biquad::LowPass(float rate, float cutoff, float q) {
    Biquad filter;
    filter.SetLowPass(rate, cutoff, q);
    return filter;
}

Biquad Biquad::HighPass(float rate, float cutoff, float q) {
    Biquad filter;
    filter.SetHighPass(rate, cutoff, q);
    return filter;
}

Biquad Biquad::BandPass(float rate, float centre, float q) {
    Biquad filter;
    filter.SetBandPass(rate, centre, q);
    return filter;
}

Biquad Biquad::Peak(float rate, float centre, float q, float gainDb) {
    Biquad filter;
    filter.SetPeak(rate, centre, q, gainDb);
    return filter;
}

void Biquad::SetLowPass(float rate, float cutoff, float q) {
    const float w = Omega(rate, cutoff);
    const float c = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    Set((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::SetHighPass(float rate, float cutoff, float q) {
    const float w = Omega(rate, cutoff);
    const float c = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    Set((1.0f + c) / 2.0f, -(1.0f + c), (1.0f + c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::SetBandPass(float rate, float centre, float q) {
    const float w = Omega(rate, centre);
    const float alpha = std::sin(w) / (2.0f * q);
    Set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * std::cos(w), 1.0f - alpha);
}

void Biquad::SetPeak(float rate, float centre, float q, float gainDb) {
    const float w = Omega(rate, centre);
    // Half the gain goes above the fraction and half below, so 6 dB gives a of about 1.41 and a
    // peak of a * a, about 2.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    Set(1.0f + alpha * a, -2.0f * c, 1.0f - alpha * a, 1.0f + alpha / a, -2.0f * c,
        1.0f - alpha / a);
}

// Dividing by a0 lets Process omit it; q must be positive to keep a0 above zero. z1_ and z2_ stay
// untouched.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}
