// The sound bank: every clip is heard, stays below clipping and is as long as its use needs; the
// effects sit at like levels with the clicks under them; the loops close without a click; the
// songs are two different pieces; and the same bank comes out on every run.

#include "content/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/VehicleSounds.h"
#include "engine/audio/AudioClip.h"

namespace {

struct Expected {
    std::string name;  // a trailing '-' matches the numbered clips ("click-1", "click-2")
    float minSeconds;
    float maxSeconds;
    bool loop;
};

const std::vector<Expected> kExpected{
    {"click-", 0.02f, 0.09f, false},
    {"buy", 0.4f, 1.0f, false},
    {"level-complete", 1.2f, 2.5f, false},
    {"audience-scream", 0.7f, 1.5f, false},
    {"bus-horn", 0.6f, 0.8f, false},
    {"car-horn", 0.3f, 0.5f, false},
    // The doors swing for 0.8 s; the thump comes at the end of the swing.
    {"door-open", 0.8f, 1.0f, false},
    {"door-close", 0.8f, 1.0f, false},
    {"brake-squeal", 0.8f, 1.3f, false},
    {"engine-loop", 0.5f, 2.0f, true},
    {"train-horn", 1.5f, 2.5f, false},
    {"crossing-bell", 0.8f, 1.2f, true},
    {"menu-song", 30.0f, 120.0f, true},
    {"game-song", 30.0f, 120.0f, true},
};

const Expected* Find(const std::string& name) {
    for (const Expected& e : kExpected) {
        const bool numbered = e.name.back() == '-';
        if (numbered ? name.rfind(e.name, 0) == 0 : name == e.name) {
            return &e;
        }
    }
    return nullptr;
}

float Sample(const engine::AudioClip& clip, int frame, int channel) {
    return clip.pcm()[static_cast<size_t>(frame * clip.channels() + channel)] / 32767.0f;
}

float Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.pcm()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return static_cast<float>(peak) / 32767.0f;
}

float Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.pcm()) {
        sum += (s / 32767.0) * (s / 32767.0);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.pcm().size())));
}

float Db(float level) {
    return 20.0f * std::log10(level);
}

// The clips that are neither music nor clicks.
std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> Effects() {
    std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> effects;
    for (const auto& [name, clip] : SoundBank::Shared().Clips()) {
        if (name.rfind("click-", 0) != 0 && name.find("song") == std::string::npos) {
            effects.emplace_back(name, clip);
        }
    }
    return effects;
}

}  // namespace

TEST(SoundBank, EveryClipIsHeardUnclippedAndAsLongAsItsUseNeeds) {
    const auto clips = SoundBank::Shared().Clips();
    std::set<std::string> names;
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        // A file name: no spaces, no capitals.
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                  std::string::npos);
        const Expected* expected = Find(name);
        ASSERT_NE(expected, nullptr) << "a clip the test does not know";
        EXPECT_GE(clip->length(), expected->minSeconds);
        EXPECT_LE(clip->length(), expected->maxSeconds);
        EXPECT_GT(Db(Rms(*clip)), -40.0f);
        EXPECT_LE(Peak(*clip), 0.99f);
    }
    // Every kind of sound is in the bank, with at least three clicks.
    for (const Expected& e : kExpected) {
        const auto count = std::count_if(clips.begin(), clips.end(),
                                         [&](const auto& clip) { return Find(clip.first) == &e; });
        EXPECT_GE(count, e.name == "click-" ? 3 : 1) << e.name;
    }
}

TEST(SoundBank, ClicksAreDifferentAndQuieterThanTheOtherEffects) {
    const SoundBank& bank = SoundBank::Shared();
    ASSERT_GE(bank.buttonClicks.size(), 3u);
    float loudestClick = 0.0f;
    for (size_t i = 0; i < bank.buttonClicks.size(); ++i) {
        loudestClick = std::max(loudestClick, Peak(*bank.buttonClicks[i]));
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(bank.buttonClicks[i]->pcm(), bank.buttonClicks[j]->pcm())
                << "clicks " << i + 1 << " and " << j + 1;
        }
    }
    for (const auto& [name, clip] : Effects()) {
        EXPECT_GT(Peak(*clip), loudestClick) << name;
    }
}

TEST(SoundBank, EffectsAreAboutEquallyLoud) {
    const auto effects = Effects();
    float quietest = 0.0f;
    float loudest = -200.0f;
    for (const auto& [name, clip] : effects) {
        const float level = Db(Rms(*clip));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        // Near -3 dBFS at the peak, leaving headroom for overlapping sounds.
        EXPECT_GT(Db(Peak(*clip)), -8.0f) << name;
        EXPECT_LT(Db(Peak(*clip)), -2.0f) << name;
    }
    EXPECT_LT(loudest - quietest, 12.0f);
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
    for (const auto& [name, clip] : SoundBank::Shared().Clips()) {
        const Expected* expected = Find(name);
        ASSERT_NE(expected, nullptr) << name;
        if (!expected->loop) {
            continue;
        }
        const int last = clip->samples() - 1;
        for (int channel = 0; channel < clip->channels(); ++channel) {
            SCOPED_TRACE(name + " channel " + std::to_string(channel));
            double steps = 0.0;
            for (int i = 1; i <= last; ++i) {
                steps += std::abs(Sample(*clip, i, channel) - Sample(*clip, i - 1, channel));
            }
            const double typical = steps / last;
            const float seam = std::abs(Sample(*clip, 0, channel) - Sample(*clip, last, channel));
            // A loop cut at an arbitrary point jumps by more than this at most cuts.
            EXPECT_LE(seam, 2.0 * typical);
        }
    }
}

TEST(SoundBank, EngineLoopHoldsWholeFiringPeriods) {
    const engine::AudioClip& engine = *SoundBank::Shared().engineLoop;
    // Otherwise the loop's end would land part way through a firing, and the rhythm would stumble
    // at every pass.
    EXPECT_EQ(static_cast<int64_t>(engine.samples()) * VehicleSounds::kEngineFiringHz %
                  engine.frequency(),
              0);
}

TEST(SoundBank, TheTwoSongsAreDifferentPieces) {
    const engine::AudioClip& menu = *SoundBank::Shared().menuSong;
    const engine::AudioClip& game = *SoundBank::Shared().gameSong;
    ASSERT_EQ(menu.frequency(), game.frequency());
    // Over the first ten seconds, the two mixes are hardly alike.
    const int frames = std::min({menu.samples(), game.samples(), 10 * menu.frequency()});
    double both = 0.0;
    double menuEnergy = 0.0;
    double gameEnergy = 0.0;
    for (int i = 0; i < frames; ++i) {
        double m = 0.0;
        double g = 0.0;
        for (int c = 0; c < menu.channels(); ++c) {
            m += Sample(menu, i, c);
        }
        for (int c = 0; c < game.channels(); ++c) {
            g += Sample(game, i, c);
        }
        both += m * g;
        menuEnergy += m * m;
        gameEnergy += g * g;
    }
    EXPECT_LT(std::abs(both) / std::sqrt(menuEnergy * gameEnergy), 0.3);
}

TEST(SoundBank, EveryBuildMakesTheSameSounds) {
    // Noise and timing come from fixed seeds, whatever order the threads finish in.
    const SoundBank fresh;
    const auto mine = fresh.Clips();
    const auto shared = SoundBank::Shared().Clips();
    ASSERT_EQ(mine.size(), shared.size());
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].second->pcm(), shared[i].second->pcm()) << mine[i].first;
    }
    EXPECT_EQ(&SoundBank::Shared(), &SoundBank::Shared());
}
