#include "content/VehicleSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "content/Biquad.h"
#include "content/EffectLevel.h"
#include "content/Envelope.h"
#include "content/OnePole.h"
#include "content/Oscillator.h"
#include "content/SoundBuffer.h"
#include "content/SoundVoices.h"
#include "content/SynthNoise.h"
#include "engine/audio/AudioClip.h"

namespace {

constexpr int kRate = EffectLevel::kRate;
constexpr auto kRateF = static_cast<float>(kRate);
constexpr float kTwoPi = 6.28318531f;

int Frames(float seconds) {
    return EffectLevel::Frames(seconds);
}

std::shared_ptr<engine::AudioClip> Finish(SoundBuffer& sound, const std::string& name) {
    sound.Normalize(EffectLevel::kPeak, EffectLevel::kMaxRms);
    return sound.ToClip(name);
}

// Runs every sample of a mono sound through `filter`.
template <class Filter>
void Apply(SoundBuffer& sound, Filter&& filter) {
    for (float& s : sound.samples()) {
        s = filter(s);
    }
}

// The same for a loop: the filter first hears the loop's last `warm` samples, so it enters the
// start in the state the end leaves it in and the seam stays smooth.
template <class Filter>
void ApplyToLoop(SoundBuffer& sound, int warm, Filter&& filter) {
    std::vector<float>& s = sound.samples();
    for (size_t i = s.size() - std::min(s.size(), static_cast<size_t>(warm)); i < s.size(); ++i) {
        filter(s[i]);
    }
    for (float& x : s) {
        x = filter(x);
    }
}

// One reed of a horn: a pair of detuned waves whose pitch scoops up into the note as the air
// catches, held and let go.
struct Reed {
    float hz;
    Oscillator::Wave wave;
    float attack;
    float held;
    float release;
    float scoop;  // how far below the note it starts, as a fraction
    float level;
    float detune;  // of each wave from the note, as a fraction; the two beat slowly
    float second;  // the second wave's level: below 1 the beat never cancels the note
};

void Blow(SoundBuffer& out, int at, const Reed& reed) {
    Envelope envelope({reed.attack, 1.0f, 1.0f, reed.release}, kRateF, reed.held);
    const float low = reed.hz * (1.0f - reed.detune);
    const float high = reed.hz * (1.0f + reed.detune);
    Oscillator a(reed.wave, kRateF, low);
    Oscillator b(reed.wave, kRateF, high, 0.31f);
    const float scoopFactor = std::exp(-1.0f / (0.04f * kRateF));
    float scoop = reed.scoop;
    out.Play(at, envelope.Frames(), 0.0f, [&](int i) {
        if (i % 16 == 0) {
            a.SetFrequency(low * (1.0f - scoop));
            b.SetFrequency(high * (1.0f - scoop));
        }
        scoop *= scoopFactor;
        return (a.Next() + reed.second * b.Next()) * envelope.Next() * reed.level;
    });
}

// The air of a pneumatic valve: high noise whose colour sweeps from `fromHz` to `toHz`, shaped
// by `level(t)`.
template <class Level>
void Hiss(SoundBuffer& out, int at, float seconds, float fromHz, float toHz, SynthNoise& noise,
          Level&& level) {
    Biquad high;
    Biquad air = Biquad::Peak(kRateF, 4000.0f, 1.0f, 6.0f);
    // Real valves hiss in the upper middle; above 7 kHz white noise only sounds like static.
    Biquad top = Biquad::LowPass(kRateF, 7000.0f);
    const int frames = Frames(seconds);
    out.Play(at, frames, 0.0f, [&](int i) {
        const float u = static_cast<float>(i) / static_cast<float>(frames);
        if (i % 32 == 0) {
            high.SetHighPass(kRateF, fromHz + (toHz - fromHz) * u, 0.8f);
        }
        return top.Process(air.Process(high.Process(noise.White()))) * level(u);
    });
}

std::shared_ptr<engine::AudioClip> Door(bool opening) {
    SoundBuffer sound(1, kRate, Frames(0.95f));
    SynthNoise noise(opening ? 401 : 402);
    constexpr float kSwing = 0.78f;
    const auto edge = [](float u, float in, float out) {
        return std::clamp(u / in, 0.0f, 1.0f) * std::clamp((1.0f - u) / out, 0.0f, 1.0f);
    };
    if (opening) {
        // The valve opens with a burst that empties as the door swings; the air darkens.
        Hiss(sound, 0, kSwing, 3200.0f, 1600.0f, noise, [&](float u) {
            return 0.55f * edge(u, 0.02f, 0.12f) * (0.35f + 0.65f * std::exp(-u * 3.0f));
        });
    } else {
        // A click of the valve, then air that builds as the door is pushed shut.
        SoundVoices::NoiseBurst(sound, 0, Biquad::BandPass(kRateF, 2500.0f, 2.0f), 0.001f, 0.03f,
                                0.5f, noise);
        Hiss(sound, Frames(0.03f), kSwing - 0.03f, 1600.0f, 3000.0f, noise,
             [&](float u) { return 0.5f * edge(u, 0.3f, 0.04f) * (0.5f + 0.5f * u); });
    }
    // The door's own movement: a soft low rush.
    OnePole rush(kRateF, 300.0f);
    const int swing = Frames(kSwing);
    sound.Play(Frames(0.05f), swing - Frames(0.05f), 0.0f, [&](int i) {
        const float u = static_cast<float>(i) / static_cast<float>(swing - Frames(0.05f));
        return rush.LowPass(noise.White()) * 0.35f * std::sin(3.14159265f * u);
    });
    // The door reaches its stop: a thump of the panel, a clack of the catch. Shutting is heavier,
    // and the rubber seal answers with a smaller bump.
    const float body = opening ? 90.0f : 75.0f;
    SoundVoices::Thump(sound, swing, body * 1.6f, body * 0.6f, 0.02f, 0.16f, opening ? 0.8f : 1.0f);
    SoundVoices::NoiseBurst(sound, swing, Biquad::BandPass(kRateF, 1100.0f, 1.5f), 0.001f, 0.05f,
                            0.45f, noise);
    if (!opening) {
        SoundVoices::Thump(sound, swing + Frames(0.05f), 80.0f, 50.0f, 0.02f, 0.1f, 0.3f);
    }
    return Finish(sound, opening ? "Door Open" : "Door Close");
}

}  // namespace

std::shared_ptr<engine::AudioClip> VehicleSounds::BusHorn() {
    SoundBuffer sound(1, kRate, Frames(0.7f));
    // E3 and G#3 together: a major third, low and wide.
    for (float hz : {165.0f, 208.0f}) {
        Blow(sound, 0, {hz, Oscillator::Wave::Saw, 0.03f, 0.6f, 0.09f, 0.06f, 0.5f, 0.002f, 0.8f});
    }
    SynthNoise noise(501);
    SoundVoices::NoiseBurst(sound, 0, Biquad::BandPass(kRateF, 1500.0f, 0.8f), 0.01f, 0.12f, 0.2f,
                            noise);
    // The bell of the horn: a brassy body, the top rolled off.
    Biquad body = Biquad::Peak(kRateF, 550.0f, 2.0f, 6.0f);
    Biquad bell = Biquad::Peak(kRateF, 1300.0f, 2.0f, 4.0f);
    Biquad top = Biquad::LowPass(kRateF, 3200.0f);
    Apply(sound, [&](float x) { return top.Process(bell.Process(body.Process(x))); });
    return Finish(sound, "Bus Horn");
}

std::shared_ptr<engine::AudioClip> VehicleSounds::CarHorn() {
    SoundBuffer sound(1, kRate, Frames(0.4f));
    for (float hz : {415.0f, 520.0f}) {
        Blow(sound, 0,
             {hz, Oscillator::Wave::Square, 0.006f, 0.355f, 0.04f, 0.01f, 0.4f, 0.001f, 0.5f});
    }
    // The diaphragm's buzz.
    Biquad buzz = Biquad::Peak(kRateF, 2500.0f, 1.5f, 8.0f);
    Biquad top = Biquad::LowPass(kRateF, 5000.0f);
    Apply(sound, [&](float x) { return top.Process(buzz.Process(x)); });
    return Finish(sound, "Car Horn");
}

std::shared_ptr<engine::AudioClip> VehicleSounds::DoorOpen() {
    return Door(true);
}

std::shared_ptr<engine::AudioClip> VehicleSounds::DoorClose() {
    return Door(false);
}

std::shared_ptr<engine::AudioClip> VehicleSounds::BrakeSqueal() {
    SoundBuffer sound(1, kRate, Frames(1.1f));
    SynthNoise noise(601);
    constexpr float kSqueal = 0.85f;
    // The squeal: a near-pure high tone, wavering as the pads chatter, sinking as the bus stops.
    Envelope envelope({0.1f, 1.0f, 1.0f, 0.12f}, kRateF, kSqueal - 0.12f);
    OnePole waver(kRateF, 8.0f);
    OnePole flutter(kRateF, 14.0f);
    float phase = 0.0f;
    const int frames = envelope.Frames();
    sound.Play(0, frames, 0.0f, [&](int i) {
        const float u = static_cast<float>(i) / static_cast<float>(frames);
        const float hz = (2950.0f - 250.0f * u) * (1.0f + 1.2f * waver.LowPass(noise.White()));
        const float level = 0.75f + 10.0f * flutter.LowPass(noise.White());
        const float tone = Oscillator::Sine(phase) + 0.25f * Oscillator::Sine(2.0f * phase) +
                           0.08f * Oscillator::Sine(3.0f * phase);
        phase += hz / kRateF;
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        return 0.5f * tone * std::clamp(level, 0.3f, 1.0f) * envelope.Next();
    });
    // The grind of the pads under it.
    SoundVoices::NoiseBurst(sound, 0, Biquad::BandPass(kRateF, 700.0f, 0.8f), 0.05f, 1.6f, 0.35f,
                            noise);
    // The air let out once the bus stands.
    SoundVoices::NoiseBurst(sound, Frames(0.82f), Biquad::HighPass(kRateF, 2500.0f), 0.01f, 0.25f,
                            0.6f, noise);
    return Finish(sound, "Brake Squeal");
}

std::shared_ptr<engine::AudioClip> VehicleSounds::EngineLoop() {
    constexpr int kLoop = kRate;  // one second: 36 firings, each exactly 1225 samples apart
    static_assert(kLoop % kEngineFiringHz == 0);
    constexpr int kPeriod = kLoop / kEngineFiringHz;
    SoundBuffer sound(1, kRate, kLoop + kRate / 4);
    SynthNoise noise(701);
    // The steady part: the firing rate's harmonics and the half-order rock of a six-cylinder
    // engine, all whole cycles per second, so they repeat exactly with the loop. Most of it sits
    // above 70 Hz: small speakers do not play the fundamental.
    sound.Play(0, kLoop, 0.0f, [](int i) {
        const float t = static_cast<float>(i) / kRateF;
        return 0.08f * Oscillator::Sine(18.0f * t) + 0.18f * Oscillator::Sine(36.0f * t + 0.1f) +
               0.2f * Oscillator::Sine(72.0f * t + 0.4f) +
               0.15f * Oscillator::Sine(108.0f * t + 0.7f) +
               0.1f * Oscillator::Sine(144.0f * t + 0.2f) +
               0.06f * Oscillator::Sine(216.0f * t + 0.5f);
    });
    // Each firing: a pulse of the exhaust and the block, the diesel's clatter and the injector's
    // tick. The cylinders differ a little and no two firings are alike, which makes it sound
    // mechanical, not electronic.
    constexpr std::array<float, 6> kCylinder{1.0f, 0.86f, 0.95f, 0.9f, 1.05f, 0.82f};
    for (int k = 0; k < kEngineFiringHz; ++k) {
        // Late by a few samples at most, never before the loop's start.
        const int at = 16 + k * kPeriod + static_cast<int>(noise.Uniform(-12.0f, 12.0f));
        const float strength = kCylinder[static_cast<size_t>(k % 6)] * noise.Uniform(0.9f, 1.1f);
        SoundVoices::Thump(sound, at, 170.0f, 140.0f, 0.01f, 0.06f, 0.6f * strength);
        SoundVoices::Thump(sound, at, 340.0f, 320.0f, 0.005f, 0.03f, 0.45f * strength);
        SoundVoices::NoiseBurst(sound, at, Biquad::BandPass(kRateF, 1400.0f, 1.0f), 0.001f, 0.03f,
                                1.5f * strength, noise);
        SoundVoices::NoiseBurst(sound, at + Frames(0.004f), Biquad::BandPass(kRateF, 2800.0f, 2.0f),
                                0.0005f, 0.008f, 0.6f * strength, noise);
    }
    // What rings past the end belongs at the start of the next pass.
    sound.Fold(kLoop);
    OnePole warm(kRateF, 2500.0f);
    OnePole dc(kRateF, 12.0f);
    ApplyToLoop(sound, kRate / 2, [&](float x) { return dc.HighPass(warm.LowPass(x)); });
    return Finish(sound, "Engine Loop");
}

std::shared_ptr<engine::AudioClip> VehicleSounds::TrainHorn() {
    SoundBuffer sound(1, kRate, Frames(2.0f));
    // D#4 F#4 A#4: the minor chord of a diesel's horn.
    for (float hz : {311.1f, 370.0f, 466.2f}) {
        Blow(sound, 0,
             {hz, Oscillator::Wave::Saw, 0.09f, 1.72f, 0.28f, 0.04f, 0.35f, 0.002f, 0.7f});
    }
    Biquad body = Biquad::Peak(kRateF, 900.0f, 1.5f, 5.0f);
    Biquad bell = Biquad::Peak(kRateF, 2000.0f, 1.5f, 3.0f);
    Biquad top = Biquad::LowPass(kRateF, 3500.0f);
    // The wind carries it a little unevenly.
    float sway = 0.0f;
    Apply(sound, [&](float x) {
        sway += 1.7f / kRateF;
        return top.Process(bell.Process(body.Process(x))) *
               (1.0f + 0.05f * std::sin(kTwoPi * sway));
    });
    return Finish(sound, "Train Horn");
}

std::shared_ptr<engine::AudioClip> VehicleSounds::CrossingBell() {
    constexpr int kLoop = kRate;
    SoundBuffer sound(1, kRate, kLoop + 2 * kRate);
    SynthNoise noise(801);
    // A small bell's partials: hum, prime, the minor third that makes a bell sound like one,
    // fifth, nominal and above.
    constexpr std::array<SoundVoices::Partial, 7> kBell{{
        {0.5f, 0.3f, 1.4f},
        {1.0f, 1.0f, 1.1f},
        {1.19f, 0.5f, 0.9f},
        {1.5f, 0.35f, 0.7f},
        {2.0f, 0.45f, 0.55f},
        {2.52f, 0.25f, 0.4f},
        {3.0f, 0.15f, 0.3f},
    }};
    for (int strike = 0; strike < 2; ++strike) {
        const int at = strike * kLoop / 2;
        SoundVoices::Bell(sound, at, 1050.0f, kBell, 0.5f);
        // The clapper's hit.
        SoundVoices::NoiseBurst(sound, at, Biquad::HighPass(kRateF, 3000.0f), 0.0005f, 0.012f,
                                0.25f, noise);
    }
    sound.Fold(kLoop);
    return Finish(sound, "Crossing Bell");
}
