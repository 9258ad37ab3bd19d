#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using namespace engine;

TEST_F(AudioTest, WithoutADeviceOneWarningAndSoundsStillKeepTime) {
    struct Case {
        const char* why;
        bool allowDevice;
        const char* deviceName;
    } cases[] = {
        {"headless", false, ""},
        {"device missing", true, "no such audio device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Engine::Shutdown();
        LogCapture log;
        audio.Initialize(c.allowDevice, c.deviceName);
        ASSERT_TRUE(audio.initialized());
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_EQ(AudioSystem::Active(), &audio);

        AudioSource* source = MakeSource(Tone(0.5f));
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        for (int i = 0; i < 30; ++i) {
            Frame(1.0f / 60.0f);
        }
        EXPECT_FALSE(source->isPlaying());
        source->Play();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        audio.Shutdown();
    }
}

TEST_F(AudioTest, ShutdownStopsEverythingAndPlayWithoutSystemWarnsOnce) {
    audio.Initialize(false);
    AudioSource* source = MakeSource(Tone(1.0f));
    source->Play();
    audio.Shutdown();
    EXPECT_EQ(AudioSystem::Active(), nullptr);
    EXPECT_FALSE(source->isPlaying());

    LogCapture log;
    source->Play();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    Frame();  // an unregistered system is not stepped
}

TEST(AudioClip, RejectsBadShapesAndClipsLoudSamples) {
    std::vector<float> two = {2.0f, -3.0f};
    EXPECT_EQ(AudioClip::Create("a", two, 3, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("a", two, 1, 0), nullptr);
    std::vector<float> three = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(AudioClip::Create("a", three, 2, 8000), nullptr);

    auto clip = AudioClip::Create("loud", two, 2, 4);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{32767, -32767}));

    std::vector<int16_t> pcm(16000);
    auto stereo = AudioClip::CreatePcm16("pcm", pcm, 2, 8000);
    ASSERT_NE(stereo, nullptr);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_NE(stereo->serial(), clip->serial());
}
