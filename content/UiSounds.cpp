#include "content/UiSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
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

float NoteHz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::shared_ptr<engine::AudioClip> Finish(SoundBuffer& sound, const std::string& name) {
    sound.Normalize(EffectLevel::kPeak, EffectLevel::kMaxRms);
    return sound.ToClip(name);
}

// One click: a short sine whose pitch glides from `startHz` to `endHz`, an overtone that dies
// sooner, and a breath of filtered noise for the touch.
struct ClickRecipe {
    float seconds;
    float startHz;
    float endHz;
    float glide;  // seconds
    float decay;  // seconds to fall 60 dB
    float overtone;
    float overtoneLevel;
    float noiseLevel;
    float noiseHz;
};

constexpr std::array<ClickRecipe, 4> kClicks{{
    // A light tick.
    {0.035f, 1900.0f, 1500.0f, 0.006f, 0.03f, 2.7f, 0.2f, 0.12f, 3000.0f},
    // A wooden tock.
    {0.05f, 950.0f, 820.0f, 0.01f, 0.045f, 2.3f, 0.35f, 0.1f, 1800.0f},
    // A bubbly pop: the pitch rises.
    {0.045f, 520.0f, 1150.0f, 0.012f, 0.04f, 2.0f, 0.1f, 0.0f, 1000.0f},
    // A soft tap, more touch than tone.
    {0.03f, 1300.0f, 1250.0f, 0.01f, 0.025f, 3.1f, 0.15f, 0.3f, 2400.0f},
}};

std::shared_ptr<engine::AudioClip> Click(const ClickRecipe& r, uint32_t seed,
                                         const std::string& name) {
    SoundBuffer sound(1, kRate, EffectLevel::Frames(r.seconds));
    SynthNoise noise(seed);
    Biquad touch = Biquad::BandPass(kRateF, r.noiseHz, 1.5f);
    OnePole soft(kRateF, 6000.0f);
    const float factor = SoundVoices::FallFactor(r.decay, kRateF);
    const float overtoneFactor = SoundVoices::FallFactor(r.decay * 0.5f, kRateF);
    const float noiseFactor = SoundVoices::FallFactor(r.decay * 0.3f, kRateF);
    const float glideFactor = std::exp(-1.0f / (r.glide * kRateF));
    const int rise = EffectLevel::Frames(0.0008f);
    const int fade = EffectLevel::Frames(0.004f);
    float glide = r.startHz - r.endHz;
    float phase = 0.0f;
    float level = 1.0f;
    float overtoneLevel = r.overtoneLevel;
    float noiseLevel = r.noiseLevel;
    const int frames = sound.frames();
    sound.Play(0, frames, 0.0f, [&](int i) {
        const float hz = r.endHz + glide;
        const float tone =
            level * Oscillator::Sine(phase) + overtoneLevel * Oscillator::Sine(phase * r.overtone);
        const float value = tone + noiseLevel * touch.Process(noise.White());
        phase += hz / kRateF;
        glide *= glideFactor;
        level *= factor;
        overtoneLevel *= overtoneFactor;
        noiseLevel *= noiseFactor;
        const float edge = std::min({1.0f, static_cast<float>(i) / static_cast<float>(rise),
                                     static_cast<float>(frames - i) / static_cast<float>(fade)});
        return soft.LowPass(value) * edge;
    });
    sound.Normalize(EffectLevel::kClickPeak, EffectLevel::kClickMaxRms);
    return sound.ToClip(name);
}

// A brass note: two slightly detuned saws through a low-pass that opens with the note's level,
// as a player's breath brightens the tone; a little vibrato once the note is held.
void Brass(SoundBuffer& out, float at, int midi, float held, float level) {
    const float hz = NoteHz(midi);
    Envelope envelope({0.03f, 0.8f, 0.7f, 0.35f}, kRateF, held);
    Oscillator a(Oscillator::Wave::Saw, kRateF, hz * 0.9977f);
    Oscillator b(Oscillator::Wave::Saw, kRateF, hz * 1.0023f, 0.37f);
    Biquad tone;
    float vibrato = 0.0f;
    float brightness = 0.0f;
    out.Play(EffectLevel::Frames(at), envelope.Frames(), 0.0f, [&](int i) {
        const float e = envelope.Next();
        if (i % 32 == 0) {
            const float t = static_cast<float>(i) / kRateF;
            const float depth = std::min(1.0f, std::max(0.0f, t - 0.2f) * 3.0f) * 0.004f;
            const float wobble = 1.0f + depth * Oscillator::Sine(vibrato);
            a.SetFrequency(hz * 0.9977f * wobble);
            b.SetFrequency(hz * 1.0023f * wobble);
            brightness = e;
            tone.SetLowPass(kRateF, hz * (1.5f + 7.0f * brightness * brightness), 0.9f);
        }
        vibrato += 5.5f / kRateF;
        return tone.Process(a.Next() + b.Next()) * e * level;
    });
}

// A glockenspiel's bar: bright, with inharmonic partials that die quickly.
constexpr std::array<SoundVoices::Partial, 3> kChime{{
    {1.0f, 1.0f, 0.9f},
    {2.76f, 0.35f, 0.3f},
    {5.40f, 0.15f, 0.12f},
}};

// One person's "oh!": a voiced buzz, its pitch lifting at the start and falling away, through the
// three formants of the vowel (gliding from "aw" toward "oh"), with a little breath.
struct Voice {
    float start;
    float seconds;
    float hz;
    float formantScale;  // women's and children's vocal tracts are shorter
    float level;
};

void Oh(SoundBuffer& out, const Voice& v, SynthNoise& noise) {
    Envelope envelope({0.04f, v.seconds * 3.0f, 0.0f, 0.22f}, kRateF, v.seconds - 0.22f);
    Oscillator buzz(Oscillator::Wave::Saw, kRateF, v.hz);
    OnePole tilt(kRateF, 700.0f);
    Biquad f1;
    Biquad f2;
    Biquad f3;
    float drift = 0.0f;
    float vibrato = noise.Uniform(0.0f, 1.0f);
    const float vibratoHz = noise.Uniform(4.5f, 6.0f);
    const int frames = envelope.Frames();
    out.Play(EffectLevel::Frames(v.start), frames, 0.0f, [&](int i) {
        if (i % 32 == 0) {
            const float u = static_cast<float>(i) / static_cast<float>(frames);
            // Up a little on the "o", then down in dismay.
            const float lift = 0.12f * std::exp(-std::pow((u - 0.1f) / 0.08f, 2.0f));
            const float contour = 1.12f + lift - 0.32f * u;
            drift = std::clamp(drift + 0.004f * noise.White(), -0.02f, 0.02f);
            buzz.SetFrequency(v.hz * contour * (1.0f + drift + 0.012f * Oscillator::Sine(vibrato)));
            const float s = v.formantScale;
            f1.SetBandPass(kRateF, s * (600.0f - 150.0f * u), 4.0f);
            f2.SetBandPass(kRateF, s * (1000.0f - 220.0f * u), 6.0f);
            f3.SetBandPass(kRateF, s * 2500.0f, 10.0f);
        }
        vibrato += vibratoHz / kRateF;
        const float source = tilt.LowPass(buzz.Next()) + 0.05f * noise.White();
        const float vowel =
            f1.Process(source) + 0.55f * f2.Process(source) + 0.18f * f3.Process(source);
        return vowel * envelope.Next() * v.level;
    });
}

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>> UiSounds::ButtonClicks() {
    std::vector<std::shared_ptr<engine::AudioClip>> clicks;
    uint32_t seed = 101;
    for (const ClickRecipe& recipe : kClicks) {
        clicks.push_back(
            Click(recipe, seed++, "Button Click " + std::to_string(clicks.size() + 1)));
    }
    return clicks;
}

std::shared_ptr<engine::AudioClip> UiSounds::Buy() {
    SoundBuffer sound(1, kRate, EffectLevel::Frames(0.9f));
    SynthNoise noise(202);
    // "Ka": the drawer's catch and its clack.
    SoundVoices::NoiseBurst(sound, 0, Biquad::BandPass(kRateF, 1600.0f, 1.2f), 0.001f, 0.05f, 0.8f,
                            noise);
    SoundVoices::Thump(sound, 0, 260.0f, 150.0f, 0.01f, 0.08f, 0.5f);
    SoundVoices::NoiseBurst(sound, EffectLevel::Frames(0.055f),
                            Biquad::BandPass(kRateF, 2300.0f, 1.5f), 0.001f, 0.04f, 0.5f, noise);
    // "Ching": two bright bells a fourth apart, the second a moment later.
    constexpr std::array<SoundVoices::Partial, 4> bell{{
        {1.0f, 1.0f, 0.75f},
        {2.32f, 0.5f, 0.45f},
        {4.25f, 0.3f, 0.25f},
        {6.63f, 0.15f, 0.15f},
    }};
    SoundVoices::Bell(sound, EffectLevel::Frames(0.08f), 1568.0f, bell, 0.55f);
    SoundVoices::Bell(sound, EffectLevel::Frames(0.08f), 1574.0f, bell, 0.25f);
    SoundVoices::Bell(sound, EffectLevel::Frames(0.13f), 2093.0f, bell, 0.45f);
    // Coins settling in the drawer.
    for (int coin = 0; coin < 9; ++coin) {
        const float at = noise.Uniform(0.1f, 0.5f);
        const float level = 0.22f * (1.0f - at / 0.7f);
        constexpr std::array<SoundVoices::Partial, 2> ping{
            {{1.0f, 1.0f, 0.08f}, {1.51f, 0.5f, 0.05f}}};
        SoundVoices::Bell(sound, EffectLevel::Frames(at), noise.Uniform(3200.0f, 6000.0f), ping,
                          level);
    }
    return Finish(sound, "Buy");
}

std::shared_ptr<engine::AudioClip> UiSounds::LevelComplete() {
    SoundBuffer sound(1, kRate, EffectLevel::Frames(2.0f));
    // G4 C5 E5 up into C major, held.
    constexpr std::array<int, 3> run{67, 72, 76};
    for (size_t i = 0; i < run.size(); ++i) {
        Brass(sound, 0.12f * static_cast<float>(i), run[i], 0.1f, 0.3f);
    }
    for (int midi : {72, 76, 79, 84}) {
        Brass(sound, 0.36f, midi, 1.1f, 0.22f);
    }
    // The chime runs up the chord over the brass.
    constexpr std::array<int, 5> sparkle{84, 88, 91, 96, 100};
    for (size_t i = 0; i < sparkle.size(); ++i) {
        SoundVoices::Bell(sound, EffectLevel::Frames(0.36f + 0.07f * static_cast<float>(i)),
                          NoteHz(sparkle[i]), kChime, 0.18f);
    }
    return Finish(sound, "Level Complete");
}

std::shared_ptr<engine::AudioClip> UiSounds::AudienceScream() {
    SoundBuffer sound(1, kRate, EffectLevel::Frames(1.15f));
    SynthNoise noise(303);
    // Men and women in turn, each their own pitch, start and length.
    for (int i = 0; i < 9; ++i) {
        const bool man = i % 2 == 0;
        Voice voice{};
        voice.start = i == 0 ? 0.0f : noise.Uniform(0.0f, 0.12f);
        voice.seconds = noise.Uniform(0.6f, 0.95f);
        voice.hz = man ? noise.Uniform(105.0f, 150.0f) : noise.Uniform(195.0f, 270.0f);
        voice.formantScale = man ? noise.Uniform(0.95f, 1.05f) : noise.Uniform(1.12f, 1.22f);
        voice.level = noise.Uniform(0.7f, 1.0f);
        Oh(sound, voice, noise);
    }
    return Finish(sound, "Audience Scream");
}
