/*
 * Synthesizes notes and drum hits sample by sample and adds them to a caller's buffer. Each
 * pitched voice builds an envelope, which sets how many frames sound, then gives Play a function
 * that returns one sample and moves its oscillators, filters and fades on by one step. That state
 * is local to the call, so notes can overlap without disturbing each other. Drum hits are layered
 * from SoundVoices instead. Slow changes such as filter sweeps are worked out every 16 or 32
 * samples to save time.
 */
#include "content/MusicVoices.h"

#include <algorithm>
#include <cmath>

#include "content/Biquad.h"
#include "content/Envelope.h"
#include "content/OnePole.h"
#include "content/Oscillator.h"
#include "content/SoundBuffer.h"
#include "content/SoundVoices.h"
#include "content/SynthNoise.h"

namespace {

// Turns a modulation depth in radians into cycles, the unit of the phases here: 1.22 radians is
// about 0.194 of a cycle.
constexpr float kInverseTwoPi = 0.159154943f;

// Keeps a phase in 0..1, where the sine polynomial is exact enough for a whole held note.
float Wrap(float phase) {
    // One subtraction is enough because a step is below 1 for any pitch under the sample rate.
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// One sample of an exponential fall; it stops at 0 rather than sinking into denormal numbers,
// which are slow enough to matter over a whole song.
void Fall(float& value, float factor) {
    // Ending at exactly 0 also lets the voices test for a finished partial and skip its sine.
    value = value < 1e-7f ? 0.0f : value * factor;
}

// The per-sample factor for an exponential fall with time constant `seconds`.
float TimeFactor(float seconds, float rate) {
    // At 32 kHz, 0.3 seconds is 9600 samples, so the factor is exp(-1/9600) and the value is down
    // to about 37% after that time. The floor of one sample prevents division by zero.
    return std::exp(-1.0f / std::max(1.0f, seconds * rate));
}

}  // namespace

void MusicVoices::ElectricPiano(SoundBuffer& out, int at, float hz, float held, float level,
                                float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.003f, 3.0f, 0.0f, 0.3f}, rate, held);
    const float step = hz / rate;
    const float indexFactor = TimeFactor(0.3f, rate);
    const float tineFactor = TimeFactor(0.04f, rate);
    float phase = 0.0f;
    float index = 1.1f;
    float tine = 0.1f;
    out.Play(at, envelope.Frames(), pan, [&](int) {
        // The modulator runs at the note's own pitch, so the added partials are whole multiples of
        // it. The depth falls from 1.22 towards 0.12, which leaves a little colour in the tail
        // rather than a bare sine.
        const float modulation = (index + 0.12f) * kInverseTwoPi * Oscillator::Sine(phase);
        float value = Oscillator::Sine(phase + modulation);
        // The tine's ping is gone after half a second; the notes ring far longer.
        if (tine > 0.0f) {
            // A whole multiple of the phase is needed here: when the phase wraps from 1 to 0,
            // seven full cycles end together and no click is heard.
            value += tine * Oscillator::Sine(7.0f * phase);
        }
        phase = Wrap(phase + step);
        Fall(index, indexFactor);
        Fall(tine, tineFactor);
        return value * envelope.Next() * level;
    });
}

void MusicVoices::Mallet(SoundBuffer& out, int at, float hz, float held, float level, float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.002f, 1.8f, 0.0f, 0.25f}, rate, held);
    const float step = hz / rate;
    const float shimmerStep = 5.0f / rate;
    const float overtoneFactor = TimeFactor(0.05f, rate);
    const float strikeFactor = TimeFactor(0.012f, rate);
    float phase = 0.0f;
    float shimmer = 0.0f;
    float overtone = 0.3f;
    float strike = 0.08f;
    float tremolo = 1.0f;
    out.Play(at, envelope.Frames(), pan, [&](int i) {
        float value = Oscillator::Sine(phase);
        // The bright partials die within a fraction of the note.
        if (overtone > 0.0f) {
            // One test covers both partials, since the strike starts lower and fades faster than
            // the overtone.
            value += overtone * Oscillator::Sine(4.0f * phase) +
                     strike * Oscillator::Sine(10.0f * phase);
        }
        // At 32 kHz this updates once a millisecond, fine enough for a 5 Hz swing between 0.92 and
        // 1.08.
        if (i % 32 == 0) {
            tremolo = 1.0f + 0.08f * Oscillator::Sine(shimmer);
        }
        phase = Wrap(phase + step);
        shimmer += shimmerStep;
        Fall(overtone, overtoneFactor);
        Fall(strike, strikeFactor);
        return value * tremolo * envelope.Next() * level;
    });
}

void MusicVoices::RoundBass(SoundBuffer& out, int at, float hz, float held, float level,
                            float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.008f, 2.0f, 0.45f, 0.1f}, rate, held);
    Oscillator body(Oscillator::Wave::Triangle, rate, hz);
    OnePole soft(rate, 900.0f);
    const float step = hz / rate;
    float phase = 0.25f;  // in step with the triangle's rise
    out.Play(at, envelope.Frames(), pan, [&](int) {
        // The weights add up to 1.12, so `level` is not an exact peak. Doubling the wrapped phase
        // gives the octave without a second counter.
        const float value = 0.7f * Oscillator::Sine(phase) + 0.3f * body.Next() +
                            0.12f * Oscillator::Sine(2.0f * phase);
        phase = Wrap(phase + step);
        return soft.LowPass(value) * envelope.Next() * level;
    });
}

void MusicVoices::PulseLead(SoundBuffer& out, int at, float hz, float held, float level,
                            float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.006f, 0.5f, 0.55f, 0.1f}, rate, held);
    Oscillator square(Oscillator::Wave::Square, rate, hz);
    Oscillator saw(Oscillator::Wave::Saw, rate, hz, 0.5f);
    OnePole tone(rate, hz * 6.0f);
    const float openFactor = TimeFactor(0.12f, rate);
    const float vibratoStep = 5.5f / rate;
    float open = 1.0f;
    float vibrato = 0.0f;
    out.Play(at, envelope.Frames(), pan, [&](int i) {
        if (i % 16 == 0) {
            const float t = static_cast<float>(i) / rate;
            // Vibrato waits 0.18 seconds, then grows to 0.5% of the pitch by 0.43 seconds, so
            // short notes stay straight. At 0.3 seconds the depth is 0.48 * 0.005 = 0.0024.
            const float depth = std::clamp((t - 0.18f) * 4.0f, 0.0f, 1.0f) * 0.005f;
            const float wobble = 1.0f + depth * Oscillator::Sine(vibrato);
            square.SetFrequency(hz * wobble);
            saw.SetFrequency(hz * wobble);
            // The cutoff falls from 7.5 to 2.5 times the pitch, following the note so that high
            // and low notes keep a similar tone. The cap holds it below half the sample rate, the
            // highest frequency the buffer can carry.
            tone.SetCutoff(rate, std::min(0.4f * rate, hz * (2.5f + 5.0f * open)));
        }
        vibrato = Wrap(vibrato + vibratoStep);
        Fall(open, openFactor);
        return tone.LowPass(0.6f * square.Next() + 0.4f * saw.Next()) * envelope.Next() * level;
    });
}

void MusicVoices::PluckBass(SoundBuffer& out, int at, float hz, float held, float level,
                            float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.003f, 0.6f, 0.5f, 0.05f}, rate, held);
    Oscillator saw(Oscillator::Wave::Saw, rate, hz);
    // Two gentle filters in a row cut the highs more steeply than one. Both must get the same
    // cutoff at each update.
    OnePole first(rate, hz * 8.0f);
    OnePole second(rate, hz * 8.0f);
    const float snapFactor = TimeFactor(0.07f, rate);
    const float step = hz / rate;
    float snap = 1.0f;
    float phase = 0.0f;
    out.Play(at, envelope.Frames(), pan, [&](int i) {
        if (i % 16 == 0) {
            // For a 100 Hz note the cutoff drops from 1120 Hz towards 120 Hz, passing about 490 Hz
            // after 0.07 seconds; this quick closing is the snap.
            const float cutoff = std::min(0.4f * rate, hz * (1.2f + 10.0f * snap));
            first.SetCutoff(rate, cutoff);
            second.SetCutoff(rate, cutoff);
        }
        Fall(snap, snapFactor);
        // The sine bypasses the filters, so the note keeps its weight once the saw has darkened.
        const float value =
            second.LowPass(first.LowPass(saw.Next())) + 0.6f * Oscillator::Sine(phase);
        phase = Wrap(phase + step);
        return value * envelope.Next() * level;
    });
}

void MusicVoices::Stab(SoundBuffer& out, int at, float hz, float held, float level, float pan) {
    const auto rate = static_cast<float>(out.rate());
    Envelope envelope({0.002f, 0.35f, 0.0f, 0.05f}, rate, held);
    // The two saws sit about 8 cents below and above the note. At 440 Hz they drift against each
    // other some four times a second, which thickens the chord.
    Oscillator low(Oscillator::Wave::Saw, rate, hz * 0.9954f);
    Oscillator high(Oscillator::Wave::Saw, rate, hz * 1.0046f, 0.4f);
    OnePole first(rate, 3000.0f);
    OnePole second(rate, 3000.0f);
    const float closeFactor = TimeFactor(0.05f, rate);
    float open = 1.0f;
    out.Play(at, envelope.Frames(), pan, [&](int i) {
        if (i % 16 == 0) {
            // The sweep from 3500 to 700 Hz ignores the pitch, so all the notes of a chord close
            // together.
            const float cutoff = 700.0f + 2800.0f * open;
            first.SetCutoff(rate, cutoff);
            second.SetCutoff(rate, cutoff);
        }
        Fall(open, closeFactor);
        return second.LowPass(first.LowPass(low.Next() + high.Next())) * envelope.Next() * level;
    });
}

void MusicVoices::Kick(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan) {
    const auto rate = static_cast<float>(out.rate());
    // A falling low tone gives the body, and a brief burst of dull noise gives the click. The
    // click scales with `level`, so the balance holds: at 0.7 it plays at 0.105.
    SoundVoices::Thump(out, at, 150.0f, 48.0f, 0.03f, 0.35f, level, pan);
    SoundVoices::NoiseBurst(out, at, Biquad::LowPass(rate, 3000.0f), 0.0005f, 0.012f, 0.15f * level,
                            noise, pan);
}

void MusicVoices::Snare(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan) {
    const auto rate = static_cast<float>(out.rate());
    // Here the noise leads at full level and the tone sits under it at 45%, the reverse of the
    // kick.
    SoundVoices::Thump(out, at, 200.0f, 180.0f, 0.01f, 0.1f, 0.45f * level, pan);
    SoundVoices::NoiseBurst(out, at, Biquad::BandPass(rate, 3500.0f, 0.6f), 0.001f, 0.18f, level,
                            noise, pan);
}

void MusicVoices::Hat(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan) {
    const auto rate = static_cast<float>(out.rate());
    // Noise alone, with the lows removed. The 7500 Hz corner needs a sample rate above 15 kHz.
    SoundVoices::NoiseBurst(out, at, Biquad::HighPass(rate, 7500.0f), 0.0005f, 0.05f, level, noise,
                            pan);
}

void MusicVoices::Shaker(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan) {
    const auto rate = static_cast<float>(out.rate());
    // A band around 6500 Hz trims the top as well as the bottom, and both times are longer than
    // the hat's.
    SoundVoices::NoiseBurst(out, at, Biquad::BandPass(rate, 6500.0f, 1.2f), 0.012f, 0.07f, level,
                            noise, pan);
}
