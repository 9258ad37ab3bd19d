#pragma once

#include <span>

#include "content/Biquad.h"

class SoundBuffer;
class SynthNoise;

// The struck and noisy building blocks the sound effects share. Positions are frames of the
// buffer; decays are the seconds a sound takes to fall by 60 dB.
class SoundVoices {
public:
    struct Partial {
        float ratio;  // of the struck frequency
        float level;
        float decay;
    };

    // A bell or bar: partials that each ring and die away at their own rate.
    static void Bell(SoundBuffer& out, int at, float hz, std::span<const Partial> partials,
                     float level, float pan = 0.0f);
    // Noise through `filter`, rising over `attack` seconds and then dying away: clacks, ticks,
    // bursts of air.
    static void NoiseBurst(SoundBuffer& out, int at, Biquad filter, float attack, float decay,
                           float level, SynthNoise& noise, float pan = 0.0f);
    // A sine falling from `startHz` toward `endHz` (in about `sweep` seconds) as it dies away: a
    // kick drum, a door hitting its stop.
    static void Thump(SoundBuffer& out, int at, float startHz, float endHz, float sweep,
                      float decay, float level, float pan = 0.0f);
    // The per-sample factor that falls by 60 dB in `seconds`.
    static float FallFactor(float seconds, float rate);
};
