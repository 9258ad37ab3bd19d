#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

// A sine tone made in code, the way the game makes its sounds.
inline std::shared_ptr<engine::AudioClip> Tone(float seconds, int channels = 1,
                                               int frequency = 8000, float hz = 440.0f) {
    auto frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i / static_cast<size_t>(channels)) / frequency;
        samples[i] = 0.5f * std::sin(6.2831853f * hz * t);
    }
    return engine::AudioClip::Create("tone", samples, channels, frequency);
}

// Engine tests with an audio system. OpenAL is pinned to its null driver before anything can
// open it, so no test in this process ever reaches a real sound card.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    void TearDown() override {
        audio.Shutdown();
        EngineTest::TearDown();
    }

    // A source on a new active object; it does not play until told to.
    static engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip,
                                           const char* name = "speaker") {
        auto* object = engine::GameObject::Create(name);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    engine::AudioSystem audio;
};
