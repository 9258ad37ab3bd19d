#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenAlBackend.h"

using namespace engine;

namespace {

class OpenAlTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();  // pins the null driver
        audio.Initialize(true);
        if (!audio.hasDevice()) {
            GTEST_SKIP() << "OpenAL cannot open even its null device here";
        }
        backend = dynamic_cast<OpenAlBackend*>(audio.backend());
        ASSERT_NE(backend, nullptr);
    }

    // Steps frames on the wall clock until `done` or `seconds` pass; true if `done` happened.
    template <class Done>
    static bool RunUntil(Done done, float seconds) {
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            Frame(0.01f);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    OpenAlBackend* backend = nullptr;
};

}  // namespace

TEST_F(OpenAlTest, SourcePlaysOnTheDeviceAndEnds) {
    AudioSource* source = MakeSource(Tone(0.1f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->voiceCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return !source->isPlaying(); }, 5.0f))
        << "a 0.1 s clip was still playing after 5 s";
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(backend->voiceCount(), 0);
}

TEST_F(OpenAlTest, SourcesShareTheirClipsBufferAndFreeItWithTheClip) {
    auto clip = Tone(1.0f, 2);
    AudioSource* a = MakeSource(clip, "a");
    AudioSource* b = MakeSource(clip, "b");
    AudioSource* spatial = MakeSource(Tone(1.0f), "spatial");
    spatial->spatial = true;
    spatial->transform().SetPosition({3.0f, 0.0f, 4.0f});
    GameObject::Create("ears")->AddComponent<AudioListener>();
    for (AudioSource* s : {a, b, spatial}) {
        s->loop = true;
        s->Play();
    }
    Frame();
    EXPECT_EQ(backend->voiceCount(), 3);
    EXPECT_EQ(backend->bufferCount(), 2);
    EXPECT_TRUE(a->isPlaying() && b->isPlaying() && spatial->isPlaying());

    a->Pause();
    EXPECT_TRUE(a->isPaused());
    a->UnPause();
    EXPECT_TRUE(a->isPlaying());

    DestroyImmediate(&a->gameObject());
    b->Stop();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(spatial->isPlaying());
    b->clip.reset();
    clip.reset();
    Frame();
    EXPECT_EQ(backend->bufferCount(), 1);
    EXPECT_EQ(backend->voiceCount(), 1);
}

TEST_F(OpenAlTest, LoopingSourceKeepsPlayingOnTheDevice) {
    AudioSource* source = MakeSource(Tone(0.05f));
    source->loop = true;
    source->Play();
    EXPECT_FALSE(RunUntil([&] { return !source->isPlaying(); }, 0.3f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}
