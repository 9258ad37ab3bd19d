/*
 * Checks which AudioSource the AudioManager uses for a request, what pitch and volume it gets, and
 * how music follows the scene and the volume settings. The manager keeps one own source per clip
 * and puts extra ones on the same game object when a sound must overlap itself. Tests make
 * requests, step the engine so that the silent backend's clock moves on, and then inspect the
 * sources. Because no time passes between steps, a playback time of exactly zero shows that a
 * sound has just been started.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "flow/SaveScore.h"

using engine::AudioClip;
using engine::AudioSource;
using Kind = AudioManager::TypeOfSound;
using Behavior = AudioManager::SoundBehavior;

namespace {

// Frame counts below turn into seconds through this: 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// A silent clip of the given length; only its length matters to the silent backend.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    // One channel at 1000 samples a second, so 0.5 seconds make 500 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * 1000.0f), 0.0f);
    return AudioClip::Create(name, samples, 1, 1000);
}

// A manager in an empty world with an empty save and the silent audio backend, which keeps
// time as a device would.
class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters: the old world goes first, then the empty store and the audio backend are
    // put in place, and only then is the manager fetched. A pointer from before the shutdown would
    // belong to the old world.
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        audio.Initialize(false);
        manager = AudioManager::Instance();
    }
    // Also called by tests that run several cases. The build list is emptied so that scenes
    // registered by one case do not stay for the next.
    void TearDown() override {
        audio.Shutdown();
        engine::SceneManager::SetBuildList({});
        engine::Engine::Shutdown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(kFrame);
        }
    }
    // Writes to the save only and tells the manager nothing, so sources that already exist change
    // when a frame runs. The tests use 0 for muted and 1 for full.
    static void Settings(int effects, int music) {
        SaveScore::Instance()->SetSoundEffectsVolume(effects);
        SaveScore::Instance()->SetMusicVolume(music);
    }

    // Own and extra sources alike, since they sit on the same game object.
    std::vector<AudioSource*> Sources() const {
        return manager->gameObject().GetComponents<AudioSource>();
    }
    // Clips are compared by identity, not by name, so two clips of the same name would count
    // apart.
    int Sounding(const std::shared_ptr<AudioClip>& clip) const {
        const auto sources = Sources();
        return static_cast<int>(std::count_if(sources.begin(), sources.end(), [&](AudioSource* s) {
            return s->clip == clip && s->isPlaying();
        }));
    }
    // Null means the clip has not been given a source of its own yet; extra sources are not found
    // this way.
    AudioSource* Own(const std::shared_ptr<AudioClip>& clip) const {
        auto found = manager->UniqueAudioSources().find(clip);
        return found != manager->UniqueAudioSources().end() ? found->second.MyAudioSource()
                                                            : nullptr;
    }

    engine::AudioSystem audio;
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, EachBehaviorAgainstASilentAndASoundingSource) {
    struct Case {
        Behavior behavior;
        bool sounding;  // the clip's own source is sounding when the request comes
        int sources;
        bool ownSounds;
        bool ownRestarted;
        bool ownTakesRequest;  // its pitch and volume are the request's
        bool extraTakesRequest;
    };
    // Two rows are easy to get wrong. Ignoring a sounding clip lets it play on but still gives it
    // the new pitch and volume; duplicating one leaves the own source at 1.0 and 1.0 and gives the
    // request's 1.2 and 0.5 to the extra source.
    const Case cases[] = {
        {Behavior::Setup_Dont_Play_Sound, false, 1, false, false, false, false},
        {Behavior::Setup_Dont_Play_Sound, true, 1, true, false, false, false},
        {Behavior::Interrupt_Same_Sound, false, 1, true, true, true, false},
        {Behavior::Interrupt_Same_Sound, true, 1, true, true, true, false},
        {Behavior::Ignore_If_Same_Sound_Is_Playing, false, 1, true, true, true, false},
        {Behavior::Ignore_If_Same_Sound_Is_Playing, true, 1, true, false, true, false},
        {Behavior::Make_Duplicate_Sound, false, 1, true, true, true, false},
        {Behavior::Make_Duplicate_Sound, true, 2, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.behavior)) +
                     (c.sounding ? " sounding" : " silent"));
        // Each case needs a fresh manager, as sources from the last one would be counted. The pair
        // keeps the fixture balanced: the first TearDown ends the fixture's own SetUp, and the
        // last SetUp is ended by the fixture.
        TearDown();
        SetUp();
        const auto clip = Clip("chime", 0.5f);
        manager->PlaySound(clip, Kind::SoundEffect, Behavior::Interrupt_Same_Sound, 1.0f, 1.0f);
        // Three frames are 0.05 seconds, well inside the half-second clip; forty are about 0.67
        // seconds, past its end.
        Frames(c.sounding ? 3 : 40);
        AudioSource* own = Own(clip);
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->isPlaying(), c.sounding);

        // Both values differ from the first request's 1.0, so the fields show which request a
        // source obeys.
        manager->PlaySound(clip, Kind::SoundEffect, c.behavior, 1.2f, 0.5f);
        const auto sources = Sources();
        ASSERT_EQ(static_cast<int>(sources.size()), c.sources);
        EXPECT_EQ(Own(clip), own);
        EXPECT_EQ(own->isPlaying(), c.ownSounds);
        if (c.ownSounds) {
            // A source left alone has three frames behind it and a time above zero, so zero can
            // only come from a restart.
            EXPECT_EQ(own->time() == 0.0f, c.ownRestarted);
        }
        EXPECT_EQ(own->pitch, c.ownTakesRequest ? 1.2f : 1.0f);
        EXPECT_EQ(own->volume, c.ownTakesRequest ? 0.5f : 1.0f);
        if (c.sources == 2) {
            // The own source is told apart by its pointer, so the check does not lean on the order
            // of the components.
            AudioSource* extra = sources[0] == own ? sources[1] : sources[0];
            EXPECT_TRUE(extra->isPlaying());
            EXPECT_EQ(extra->clip, clip);
            EXPECT_EQ(extra->pitch, c.extraTakesRequest ? 1.2f : 1.0f);
            EXPECT_EQ(extra->volume, c.extraTakesRequest ? 0.5f : 1.0f);
        }
    }
}

// For a clip without a source, the behavior that does not play creates none either. With a source
// already there, as in the test before, it leaves that one as it is.
TEST_F(AudioManagerTest, DontPlayChoosesNoSourceAndEmptyClipsDoNothing) {
    engine::LogCapture log;
    const auto clip = Clip("chime", 0.5f);
    manager->PlaySound(clip, Kind::SoundEffect, Behavior::Setup_Dont_Play_Sound, 1.0f, 1.0f);
    // The null clip goes through each form of the request, with and without pitch and volume,
    // since any of them could reach for the clip.
    for (Behavior behavior : {Behavior::Interrupt_Same_Sound, Behavior::Make_Duplicate_Sound}) {
        manager->PlaySound(nullptr, Kind::SoundEffect, behavior, 1.0f, 1.0f);
        manager->PlaySound(nullptr, Kind::SoundEffect, behavior);
        manager->PlaySoundChangePitch(nullptr, Kind::SoundEffect, behavior, 1.1f);
        manager->PlaySoundChangeVolume(nullptr, Kind::Music, behavior, 0.5f);
    }
    // No clips authored at all: the requests are still counted, and the music step is idle.
    manager->PlayClickSound();
    manager->PlayBuySound();
    manager->PlayAudienceScreamSound();
    manager->PlayLevelCompleteSound();
    Frames(2);
    EXPECT_TRUE(Sources().empty());
    // The counters record requests, not sounds, so each is 1 although no source was ever made.
    EXPECT_EQ(manager->ClicksPlayed(), 1);
    EXPECT_EQ(manager->BuysPlayed(), 1);
    EXPECT_EQ(manager->ScreamsPlayed(), 1);
    EXPECT_EQ(manager->LevelCompletesPlayed(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AudioManagerTest, QuickClicksMakeExtraSourcesOnlyWhileTheOthersSound) {
    const auto click = Clip("click", 0.2f);
    manager->buttonSounds = {click};
    // No frame runs between the clicks, so each finds the earlier ones still sounding: the first
    // starts the own source and the other two each need a new one.
    for (int i = 0; i < 3; ++i) {
        manager->PlayClickSound();
    }
    EXPECT_EQ(Sources().size(), 3u) << "the clip's own source and two extra ones";
    EXPECT_EQ(Sounding(click), 3);
    for (AudioSource* source : Sources()) {
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.1f);
        EXPECT_GE(source->volume, 0.9f);
        EXPECT_LE(source->volume, 1.0f);
        EXPECT_FALSE(source->loop);
        EXPECT_FALSE(source->playOnAwake);
    }

    // Half a second outlasts the 0.2-second click even at the lowest pitch of 0.9, where it takes
    // about 0.22.
    Frames(30);
    ASSERT_EQ(Sounding(click), 0);
    manager->PlayClickSound();
    EXPECT_TRUE(Own(click)->isPlaying()) << "a silent own source comes first";
    manager->PlayClickSound();
    manager->PlayClickSound();
    EXPECT_EQ(Sources().size(), 3u) << "silent extra sources are reused";
    EXPECT_EQ(Sounding(click), 3);
    // All three sources are sounding again, so this click cannot reuse one and adds a fourth.
    manager->PlayClickSound();
    EXPECT_EQ(Sources().size(), 4u);
    // Three clicks in the first burst and four after the pause.
    EXPECT_EQ(manager->ClicksPlayed(), 7);
}

TEST_F(AudioManagerTest, NamedSoundsDrawPitchThenVolumeFromTheirRanges) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&, std::shared_ptr<AudioClip>)> author;
        std::function<void(AudioManager&)> play;
        float pitchLow, pitchHigh, volumeLow, volumeHigh;  // equal ends: nothing drawn
        bool restarts;  // a second request while the first sounds starts the sound over
        size_t sourcesAfterTwo;
    };
    // The level complete sound has equal ends and draws no random numbers. The audience row ends
    // with one source that was not restarted, while the click and buy rows overlap themselves on a
    // second one.
    const Case cases[] = {
        {"level complete", [](AudioManager& m, auto clip) { m.levelCompleteSound = clip; },
         [](AudioManager& m) { m.PlayLevelCompleteSound(); }, 1.0f, 1.0f, 1.0f, 1.0f, true, 1},
        {"click", [](AudioManager& m, auto clip) { m.buttonSounds = {clip}; },
         [](AudioManager& m) { m.PlayClickSound(); }, 0.9f, 1.1f, 0.9f, 1.0f, false, 2},
        {"buy", [](AudioManager& m, auto clip) { m.buySound = clip; },
         [](AudioManager& m) { m.PlayBuySound(); }, 0.98f, 1.02f, 0.9f, 1.0f, false, 2},
        {"audience", [](AudioManager& m, auto clip) { m.audienceScreamSound = clip; },
         [](AudioManager& m) { m.PlayAudienceScreamSound(); }, 0.95f, 1.05f, 0.7f, 0.8f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto clip = Clip(c.name, 1.0f);
        c.author(*manager, clip);
        // The same seed drawn by hand gives the values the sound must get.
        auto expect = [&c](uint32_t seed) {
            // The generator is seeded twice: once to draw the expected values, and again so that
            // the play call that follows starts from the same state. Nothing else may draw in
            // between.
            engine::Random::Seed(seed);
            const bool drawn = c.pitchLow != c.pitchHigh;
            const float pitch = drawn ? engine::Random::Range(c.pitchLow, c.pitchHigh) : 1.0f;
            const float volume = drawn ? engine::Random::Range(c.volumeLow, c.volumeHigh) : 1.0f;
            engine::Random::Seed(seed);
            return std::make_pair(pitch, volume);
        };

        const auto first = expect(7);
        c.play(*manager);
        AudioSource* own = Own(clip);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->pitch, first.first);
        EXPECT_EQ(own->volume, first.second);
        // Moves the playback time off zero; without it a restart by the second request could not
        // be told from a sound left running.
        Frames(3);

        // Another seed gives other values, so the check on the latest source shows whether it took
        // the second request's pitch and volume.
        const auto second = expect(11);
        c.play(*manager);
        const auto sources = Sources();
        ASSERT_EQ(sources.size(), c.sourcesAfterTwo);
        EXPECT_EQ(own->time() == 0.0f, c.restarts);
        EXPECT_EQ(Sounding(clip), static_cast<int>(c.sourcesAfterTwo));
        // The newest source where a second one was added, otherwise the own source. The audience
        // sound thus has to take the new pitch and volume while it plays on.
        AudioSource* latest = sources.back();
        EXPECT_EQ(latest->pitch, second.first);
        EXPECT_EQ(latest->volume, second.second);
    }
}

TEST_F(AudioManagerTest, ClickClipIsTheThirdDrawAndEveryClipComesUp) {
    manager->buttonSounds = {Clip("a", 0.1f), Clip("b", 0.1f), Clip("c", 0.1f)};
    std::vector<int> picked(3, 0);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::Seed(seed);
        // These two draws stand for pitch and volume. Leaving them out would shift the sequence,
        // and the index drawn next would not be the manager's.
        engine::Random::Range(0.0f, 1.0f);
        engine::Random::Range(0.0f, 1.0f);
        // The upper end is exclusive for whole numbers, so the index is 0, 1 or 2 and fits the
        // three clips.
        const int index = engine::Random::Range(0, 3);
        engine::Random::Seed(seed);
        manager->PlayClickSound();
        const auto& clip = manager->buttonSounds[static_cast<size_t>(index)];
        ASSERT_EQ(Sounding(clip), 1) << "seed " << seed;
        ++picked[static_cast<size_t>(index)];
        // Ten frames are about 0.17 seconds, longer than a 0.1-second clip at any click pitch, so
        // the next seed starts in silence and the count of one holds.
        Frames(10);
    }
    for (int count : picked) {
        EXPECT_GT(count, 0);
    }
}

TEST_F(AudioManagerTest, VolumeSettingsScaleSoundsAndAChangeReachesThemInOneFrame) {
    struct Case {
        int effects;
        int music;
    };
    const Case cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("effects " + std::to_string(c.effects) + ", music " + std::to_string(c.music));
        TearDown();
        SetUp();
        // Set before anything plays, so the first start of both sounds already happens under the
        // setting.
        Settings(c.effects, c.music);
        const auto chime = Clip("chime", 10.0f);
        const auto song = Clip("song", 10.0f);
        manager->gameSong = song;
        manager->PlaySound(chime, Kind::SoundEffect, Behavior::Interrupt_Same_Sound, 1.0f, 0.6f);
        // The effect starts at the request, but the song is started by the manager's own step and
        // needs a frame to get a source.
        Frames(2);
        AudioSource* effect = Own(chime);
        AudioSource* music = Own(song);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(effect->isPlaying());
        EXPECT_TRUE(music->isPlaying()) << "a song muted by the setting keeps running";
        EXPECT_FALSE(music->spatial);
        EXPECT_FLOAT_EQ(effect->volume, 0.6f * static_cast<float>(c.effects));
        EXPECT_FLOAT_EQ(music->volume, 0.75f * static_cast<float>(c.music));

        // Flips both settings while the sounds play. With effects at 0 the volume must go from 0
        // back to 0.6, which cannot be worked out from the source's current volume.
        Settings(1 - c.effects, 1 - c.music);
        const float songTime = music->time();
        Frames(1);
        EXPECT_FLOAT_EQ(effect->volume, 0.6f * static_cast<float>(1 - c.effects))
            << "the requested volume is kept under the setting";
        EXPECT_FLOAT_EQ(music->volume, 0.75f * static_cast<float>(1 - c.music));
        EXPECT_TRUE(effect->isPlaying());
        EXPECT_GT(music->time(), songTime) << "the song is not restarted";

        // A request that leaves the volume as it is takes the requested one, not the scaled one.
        Settings(c.effects, c.music);
        Frames(1);
        // No frame runs after this, so the source still has the volume of the old setting, 0 in
        // the muted cases. The request must start from the 0.6 asked for earlier and apply the new
        // setting itself.
        Settings(1, 1);
        manager->PlaySoundChangePitch(chime, Kind::SoundEffect, Behavior::Interrupt_Same_Sound,
                                      1.1f);
        EXPECT_FLOAT_EQ(effect->volume, 0.6f);
        EXPECT_EQ(effect->pitch, 1.1f);
    }
}

TEST_F(AudioManagerTest, MusicFollowsTheSceneAndOneSongForBothIsNotInterrupted) {
    struct Case {
        const char* name;
        bool oneSong;
    };
    for (const Case c : {Case{"two songs", false}, Case{"one song for both", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The scenes are empty; only their indices matter, 1 for the menu and 2 for the game.
        engine::SceneManager::SetBuildList(
            {{"init", nullptr}, {"menu", nullptr}, {"game", nullptr}});
        const auto menu = Clip("menu song", 10.0f);
        // In the second case both songs are the same clip object, so they share one own source.
        const auto game = c.oneSong ? menu : Clip("game song", 10.0f);
        manager->menuSong = menu;
        manager->gameSong = game;
        auto enter = [](int scene) {
            engine::SceneManager::LoadScene(scene);
            Frames(2);  // the load is carried out at the end of the first frame
        };

        enter(1);
        ASSERT_NE(Own(menu), nullptr);
        EXPECT_TRUE(Own(menu)->isPlaying());
        EXPECT_FLOAT_EQ(Own(menu)->volume, 0.75f);
        // Lets the menu song get well ahead, so a song that started on entering the game, only a
        // frame or two old, has a clearly smaller time.
        Frames(10);
        const float menuTime = Own(menu)->time();

        enter(2);
        EXPECT_TRUE(Own(game)->isPlaying());
        if (c.oneSong) {
            EXPECT_GT(Own(game)->time(), menuTime) << "the song carries on";
            EXPECT_EQ(Sources().size(), 1u);
        } else {
            EXPECT_FALSE(Own(menu)->isPlaying());
            EXPECT_LT(Own(game)->time(), menuTime);
        }

        // Going back has to work in both directions: the menu song's source already exists by now
        // and must sound again while the game song stops.
        enter(1);
        EXPECT_TRUE(Own(menu)->isPlaying());
        if (!c.oneSong) {
            EXPECT_FALSE(Own(game)->isPlaying());
        }
    }
}

TEST_F(AudioManagerTest, AnEndedSongStartsOverOnTheNextFrame) {
    const auto song = Clip("short song", 0.1f);
    manager->gameSong = song;
    Frames(1);
    AudioSource* music = Own(song);
    ASSERT_NE(music, nullptr);
    int frames = 0;
    // The song lasts about six frames; the limit of 60 keeps the test from hanging if it never
    // ended.
    while (music->isPlaying() && frames < 60) {
        Frames(1);
        ++frames;
    }
    // The frame in which the song runs out leaves it silent, and the next one starts it again on
    // the same source.
    ASSERT_FALSE(music->isPlaying());
    Frames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(AudioManagerTest, MakeSoundAndGetSound) {
    const auto clip = Clip("chime", 1.0f);
    // Looking a clip up does not create a source for it.
    EXPECT_EQ(manager->GetSound(clip), nullptr);
    EXPECT_EQ(manager->MakeSound(nullptr, Kind::SoundEffect, true), nullptr);

    // With the settings at zero, a volume that had been scaled would read 0 instead of the 0.4
    // asked for.
    Settings(0, 0);
    AudioSource* extra = manager->MakeSound(clip, Kind::SoundEffect, false, 1.3f, 0.4f);
    EXPECT_EQ(extra->volume, 0.4f) << "set directly, without the setting";
    EXPECT_EQ(extra->pitch, 1.3f);
    EXPECT_EQ(manager->GetSound(clip), extra) << "an extra source holding the clip";
    // Without the unique flag each call adds a source, even for a clip that already has one.
    EXPECT_NE(manager->MakeSound(clip, Kind::SoundEffect, false), extra);

    // The extra sources do not count as the clip's own, so this makes a third source; the two
    // calls after it return that same one and add nothing.
    AudioSource* own = manager->MakeSound(clip, Kind::SoundEffect, true);
    EXPECT_EQ(manager->MakeSound(clip, Kind::SoundEffect, true), own);
    EXPECT_EQ(manager->GetUniqueSound(clip, Kind::SoundEffect), own);
    EXPECT_EQ(manager->GetSound(clip), own) << "the clip's own source comes first";
    EXPECT_EQ(Sources().size(), 3u);
}
