#pragma once

// A two-pole filter (the audio EQ cookbook's designs): resonant low- and high-passes, band-passes
// for formants and noise colours, and peaks for an instrument's body. Retuning keeps the state, so
// a sweep does not click.
class Biquad {
public:
    static Biquad LowPass(float rate, float cutoff, float q = 0.7071f);
    static Biquad HighPass(float rate, float cutoff, float q = 0.7071f);
    // Unity gain at `centre`.
    static Biquad BandPass(float rate, float centre, float q);
    // Boosts (or with a negative gain cuts) the band round `centre`.
    static Biquad Peak(float rate, float centre, float q, float gainDb);

    void SetLowPass(float rate, float cutoff, float q = 0.7071f);
    void SetHighPass(float rate, float cutoff, float q = 0.7071f);
    void SetBandPass(float rate, float centre, float q);
    void SetPeak(float rate, float centre, float q, float gainDb);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1.0f;
    float b1_ = 0.0f;
    float b2_ = 0.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float z1_ = 0.0f;
    float z2_ = 0.0f;
};
