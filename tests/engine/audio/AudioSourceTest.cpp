#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioBackend.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so frame sums land on the clip's end

class SilentAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        audio.Initialize(false);
    }
    // Seconds of frames until `source` stops playing, or -1 if it still plays after `limit`.
    static float SecondsUntilStopped(const AudioSource& source, float limit = 5.0f) {
        for (int frame = 1; frame * kDt <= limit; ++frame) {
            Frame(kDt);
            if (!source.isPlaying()) {
                return frame * kDt;
            }
        }
        return -1.0f;
    }
};

// Plays its source from Update, in the middle of a frame.
class PlayInUpdate : public ComponentBase<PlayInUpdate> {
public:
    bool pending = true;
    void Update() override {
        if (pending) {
            GetComponent<AudioSource>()->Play();
            pending = false;
        }
    }
};

}  // namespace

TEST_F(SilentAudioTest, NonLoopingSourceStopsAfterItsLengthOverPitch) {
    struct Case {
        float length;
        float pitch;
        bool fromUpdate;
        float stopsAfter;
    } cases[] = {
        {1.0f, 1.0f, false, 1.0f},   {1.0f, 2.0f, false, 0.5f}, {1.0f, 0.5f, false, 2.0f},
        {0.25f, 1.0f, false, 0.25f}, {1.0f, 2.0f, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch
                                        << (c.fromUpdate ? " played in Update" : ""));
        AudioSource* source = MakeSource(Tone(c.length));
        source->pitch = c.pitch;
        if (c.fromUpdate) {
            source->gameObject().AddComponent<PlayInUpdate>();
            Frame(kDt);  // the frame that plays it counts from its own end
        } else {
            source->Play();
        }
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(SecondsUntilStopped(*source), c.stopsAfter);
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
        EXPECT_EQ(audio.voiceCount(), 0);
        DestroyImmediate(&source->gameObject());
    }
}

TEST_F(SilentAudioTest, TimeFollowsPitchAndPitchChangesApplyWhilePlaying) {
    AudioSource* source = MakeSource(Tone(1.0f));
    source->Play();
    for (int i = 0; i < 32; ++i) {
        Frame(kDt);
    }
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->pitch = 2.0f;  // the rest of the clip, 0.5 s, now takes 0.25 s
    EXPECT_FLOAT_EQ(SecondsUntilStopped(*source), 0.25f);
}

TEST_F(SilentAudioTest, LoopingSourceKeepsPlayingAndWraps) {
    AudioSource* source = MakeSource(Tone(1.0f));
    source->loop = true;
    source->Play();
    for (int i = 0; i < 80; ++i) {  // 1.25 s
        Frame(kDt);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->loop = false;  // lets the current pass finish
    EXPECT_FLOAT_EQ(SecondsUntilStopped(*source), 0.75f);
}

TEST_F(SilentAudioTest, StopPauseAndRestart) {
    AudioSource* source = MakeSource(Tone(1.0f));
    source->Play();
    Frame(0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frame(2.0f);  // paused voices do not age
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);

    source->Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(audio.backend()->voiceCount(), 0);
}

TEST_F(SilentAudioTest, MutedSourceStillKeepsTime) {
    AudioSource* source = MakeSource(Tone(0.5f));
    source->mute = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(SecondsUntilStopped(*source), 0.5f);
}

TEST_F(SilentAudioTest, SourceStopsWhenDestroyedOrDisabled) {
    struct Case {
        const char* how;
        void (*silence)(AudioSource&);
    } cases[] = {
        {"Destroy", [](AudioSource& s) { Destroy(&s.gameObject()); }},
        {"Destroy component", [](AudioSource& s) { Destroy(&s); }},
        {"DestroyImmediate", [](AudioSource& s) { DestroyImmediate(&s.gameObject()); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"deactivate parent",
         [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine::Shutdown();
        GameObject* parent = GameObject::Create("parent");
        AudioSource* source = MakeSource(Tone(1.0f));
        source->loop = true;
        source->transform().SetParent(&parent->transform());
        source->Play();
        AudioSource* other = MakeSource(Tone(1.0f), "other");
        other->loop = true;
        other->Play();
        Frame(kDt);
        c.silence(*source);
        Frame(kDt);
        EXPECT_EQ(audio.voiceCount(), 1);
        EXPECT_EQ(audio.backend()->voiceCount(), 1);
        EXPECT_TRUE(other->isPlaying());
    }
}

TEST_F(SilentAudioTest, DisabledSourceRefusesToPlay) {
    AudioSource* source = MakeSource(Tone(1.0f));
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot play a disabled audio source"));
}

TEST_F(SilentAudioTest, PlayOnAwakePlaysEachCopyAndNeverTheTemplate) {
    GameObject* prefab = CreateTemplate("chime");
    auto* source = prefab->AddComponent<AudioSource>();
    source->clip = Tone(1.0f);
    source->loop = true;
    EXPECT_EQ(audio.voiceCount(), 0);

    GameObject* a = Instantiate(*prefab);
    GameObject* b = Instantiate(*prefab);
    EXPECT_TRUE(a->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(b->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 2);
    EXPECT_EQ(a->GetComponent<AudioSource>()->clip, b->GetComponent<AudioSource>()->clip);

    a->GetComponent<AudioSource>()->Stop();
    EXPECT_TRUE(b->GetComponent<AudioSource>()->isPlaying());

    // Re-enabling plays again, since disabling stopped it.
    b->SetActive(false);
    EXPECT_FALSE(b->GetComponent<AudioSource>()->isPlaying());
    b->SetActive(true);
    EXPECT_TRUE(b->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SilentAudioTest, EmptyClipNeverPlays) {
    AudioSource* source = MakeSource(AudioClip::Create("empty", std::vector<float>{}, 1, 8000));
    ASSERT_NE(source->clip, nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}
