#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Object.h"

using namespace engine;

namespace {

struct Owner : Object {};

// Tweens are process-wide; every test starts and ends with none.
class TweensTest : public testing::Test {
protected:
    void SetUp() override { Tweens::Clear(); }
    void TearDown() override { Tweens::Clear(); }

    // A tween whose delivered values and completion are recorded in `log`.
    TweenId Record(std::vector<std::string>& log, const std::string& name, float duration = 1.0f,
                   float delay = 0.0f, ObjectId owner = {}) {
        TweenId id = Tweens::Value(
            0.0f, 10.0f, duration,
            [&log, name](float v) { log.push_back(name + " " + std::to_string(v)); }, Ease::Linear,
            delay, owner);
        Tweens::OnComplete(id, [&log, name] { log.push_back(name + " done"); });
        return id;
    }
};

std::string At(const char* name, float v) {
    return std::string(name) + " " + std::to_string(v);
}

}  // namespace

TEST_F(TweensTest, LinearDeliversStartMiddleAndEndThenCompletesOnce) {
    std::vector<std::string> log;
    TweenId id = Record(log, "a");
    EXPECT_TRUE(Tweens::IsRunning(id));
    Tweens::Update(0.0f);
    Tweens::Update(0.5f);
    Tweens::Update(0.5f);
    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{At("a", 0), At("a", 5), At("a", 10), "a done"}));
    EXPECT_FALSE(Tweens::IsRunning(id));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, FinalValueIsExactAndArrivesOnTheLastFrame) {
    // 0.02 is not exact in binary; fifty frames must still finish a one-second tween.
    std::vector<float> values;
    Tweens::Value(
        0.1f, 0.7f, 1.0f, [&](float v) { values.push_back(v); }, Ease::InOutSine);
    for (int i = 0; i < 50; ++i) {
        Tweens::Update(0.02f);
    }
    ASSERT_EQ(values.size(), 50u);
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, DelayHoldsBackTheFirstValue) {
    std::vector<std::string> log;
    Record(log, "a", 1.0f, 0.5f);
    Tweens::Update(0.25f);
    EXPECT_TRUE(log.empty());
    Tweens::Update(0.25f);
    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{At("a", 0), At("a", 5)}));
}

TEST_F(TweensTest, ZeroOrNegativeDurationCompletesAtFirstUpdateAfterDelay) {
    std::vector<std::string> log;
    Record(log, "zero", 0.0f);
    Record(log, "negative", -1.0f);
    Record(log, "delayed", 0.0f, 0.5f);
    Tweens::Update(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{At("zero", 10), "zero done", At("negative", 10),
                                             "negative done"}));
    log.clear();
    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{At("delayed", 10), "delayed done"}));
}

TEST_F(TweensTest, CancelStopsEveryCallback) {
    std::vector<std::string> log;
    TweenId id = Record(log, "a");
    Tweens::Update(0.5f);
    EXPECT_TRUE(Tweens::Cancel(id));
    EXPECT_FALSE(Tweens::Cancel(id));
    EXPECT_FALSE(Tweens::IsRunning(id));
    EXPECT_FALSE(Tweens::OnComplete(id, [] {}));
    Tweens::Update(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{At("a", 5)}));
    EXPECT_FALSE(Tweens::Cancel(TweenId{}));
}

TEST_F(TweensTest, DestroyedOwnerDropsItsTweensSilently) {
    std::vector<std::string> log;
    auto owner = std::make_unique<Owner>();
    auto kept = std::make_unique<Owner>();
    TweenId owned = Record(log, "owned", 1.0f, 0.0f, owner->Id());
    Record(log, "kept", 1.0f, 0.0f, kept->Id());
    Tweens::Update(0.5f);
    owner.reset();
    EXPECT_FALSE(Tweens::IsRunning(owned));
    EXPECT_EQ(Tweens::Count(), 1u);
    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{At("owned", 5), At("kept", 5), At("kept", 10),
                                             "kept done"}));
}

TEST_F(TweensTest, OwnerDestroyedByTheFinalValueSkipsOnComplete) {
    auto owner = std::make_unique<Owner>();
    bool completed = false;
    TweenId id = Tweens::Value(
        0, 1, 0.1f, [&](float v) { owner.reset(); }, Ease::Linear, 0, owner->Id());
    Tweens::OnComplete(id, [&] { completed = true; });
    Tweens::Update(1.0f);
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, CancelOwnerCancelsOnlyThatOwnersTweens) {
    Owner a, b;
    TweenId ofA = Tweens::Value(0, 1, 1, nullptr, Ease::Linear, 0, a.Id());
    TweenId ofB = Tweens::Value(0, 1, 1, nullptr, Ease::Linear, 0, b.Id());
    TweenId unowned = Tweens::Value(0, 1, 1, nullptr);
    Tweens::CancelOwner(a.Id());
    Tweens::CancelOwner(ObjectId{});
    EXPECT_FALSE(Tweens::IsRunning(ofA));
    EXPECT_TRUE(Tweens::IsRunning(ofB));
    EXPECT_TRUE(Tweens::IsRunning(unowned));
}

TEST_F(TweensTest, CallbacksMayCancelAndStartTweensDuringUpdate) {
    std::vector<std::string> log;
    TweenId later{};
    TweenId chained{};
    // "first" cancels "later" (not yet advanced this frame) and cancels itself.
    TweenId first = Tweens::Value(0, 1, 1, [&](float) {
        log.push_back("first");
        Tweens::Cancel(later);
        Tweens::Cancel(first);
    });
    Tweens::OnComplete(first, [&] { log.push_back("first done"); });
    later = Record(log, "later");
    // "starter" finishes now and starts "chained", which first advances at the next Update.
    TweenId starter = Tweens::Value(0, 1, 0, nullptr);
    Tweens::OnComplete(starter, [&] {
        log.push_back("starter done");
        chained = Record(log, "chained");
        EXPECT_TRUE(Tweens::IsRunning(chained));
        EXPECT_FALSE(Tweens::OnComplete(starter, [] {}));
    });

    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "starter done"}));
    EXPECT_EQ(Tweens::Count(), 1u);
    log.clear();
    Tweens::Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{At("chained", 5)}));
}

TEST_F(TweensTest, ClearFromACallbackDropsEverythingAfterThisUpdate) {
    int calls = 0;
    Tweens::Value(0, 1, 1, [&](float) {
        ++calls;
        Tweens::Value(0, 1, 1, [&](float) { ++calls; });
        Tweens::Clear();
    });
    Tweens::Value(0, 1, 1, [&](float) { ++calls; });
    Tweens::Update(0.1f);
    Tweens::Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, UpdateFromACallbackIsIgnored) {
    LogCapture capture;
    int calls = 0;
    Tweens::Value(0, 1, 1, [&](float) {
        ++calls;
        Tweens::Update(0.1f);
    });
    Tweens::Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(TweensTest, VectorAndColourFollowTheirEasing) {
    glm::vec3 position(0);
    Color colour;
    Tweens::Vector({0, 0, 0}, {4, 8, -2}, 1, [&](const glm::vec3& v) { position = v; });
    Tweens::Colour(
        Color::Black, Color::White, 1, [&](const Color& c) { colour = c; }, Ease::Linear);
    Tweens::Update(0.5f);
    EXPECT_FLOAT_EQ(position.y, 6.0f);  // OutQuad by default: 0.75 of the way
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    Tweens::Update(0.5f);
    EXPECT_EQ(position, glm::vec3(4, 8, -2));
    EXPECT_EQ(colour, Color::White);
}
