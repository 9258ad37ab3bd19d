#pragma once

// The rate and levels every sound effect is finished to, so none is much louder than the others.
struct EffectLevel {
    static constexpr int kRate = 44100;
    // -3 dBFS.
    static constexpr float kPeak = 0.708f;
    // A cap on the RMS level, so long dense sounds (horns, hiss) are not far louder than short
    // ones.
    static constexpr float kMaxRms = 0.2f;
    // The buttons' clicks sit well under everything else.
    static constexpr float kClickPeak = 0.35f;
    static constexpr float kClickMaxRms = 0.08f;

    static constexpr int Frames(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }
};
