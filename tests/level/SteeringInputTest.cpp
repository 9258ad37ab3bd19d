// What each steering choice makes of the player's input, frame by frame.

#include "level/SteeringInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

namespace {

using Held = SteeringInput::Held;

constexpr float kFrame = 0.05f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Held Keys(bool left, bool right) {
    Held held;
    held.left = left;
    held.right = right;
    return held;
}
Held Wheel(float value) {
    Held held;
    held.wheel = value;
    return held;
}
Held Stick(float x) {
    Held held;
    held.stick = x;
    return held;
}

struct Frame {
    Held held;
    float steering;  // after this frame of kFrame seconds
};

struct Case {
    const char* name;
    SteeringControl control;
    int32_t sensitivity;
    std::vector<Frame> frames;
};

}  // namespace

TEST(SteeringInput, EachChoiceTurnsItsInputIntoSteeringOverFrames) {
    const Held none;
    const Case cases[] = {
        // Held controls ease in at 3 a second and centre at the same rate when let go.
        {"arrows and keys ease in and centre",
         SteeringControl::Arrows,
         100,
         {{Keys(false, true), 0.15f},
          {Keys(false, true), 0.30f},
          {Keys(false, true), 0.45f},
          {none, 0.30f},
          {none, 0.15f},
          {none, 0.0f},
          {none, 0.0f}}},
        {"held all the way: full lock and no further",
         SteeringControl::Wheel,
         100,
         {{Keys(true, false), -0.15f},
          {Keys(true, false), -0.30f},
          {Keys(true, false), -0.45f},
          {Keys(true, false), -0.60f},
          {Keys(true, false), -0.75f},
          {Keys(true, false), -0.90f},
          {Keys(true, false), -1.0f},
          {Keys(true, false), -1.0f}}},
        // Going the other way, the one side falls while the other rises.
        {"from right to left",
         SteeringControl::Arrows,
         100,
         {{Keys(false, true), 0.15f},
          {Keys(false, true), 0.30f},
          {Keys(true, false), 0.0f},
          {Keys(true, false), -0.30f},
          {Keys(true, true), -0.30f}}},
        // Sensitivity: at 150 % the ramp is half as fast again and a small input goes further,
        // x (1.5 - 0.5 |x|); at 50 % the ramp halves and x (0.5 + 0.5 |x|).
        {"keys at 150 %",
         SteeringControl::Arrows,
         150,
         {{Keys(false, true), 0.225f * (1.5f - 0.5f * 0.225f)},
          {Keys(false, true), 0.45f * (1.5f - 0.5f * 0.45f)},
          {Keys(false, true), 0.675f * (1.5f - 0.5f * 0.675f)},
          {Keys(false, true), 0.9f * (1.5f - 0.5f * 0.9f)},
          {Keys(false, true), 1.0f}}},
        {"keys at 50 %",
         SteeringControl::Stick,
         50,
         {{Keys(false, true), 0.075f * (0.5f + 0.5f * 0.075f)},
          {Keys(false, true), 0.15f * (0.5f + 0.5f * 0.15f)},
          {none, 0.075f * (0.5f + 0.5f * 0.075f)},
          {none, 0.0f}}},
        // The wheel steers as far as it is turned, at once, and comes back with it.
        {"wheel",
         SteeringControl::Wheel,
         100,
         {{Wheel(0.5f), 0.5f},
          {Wheel(-0.25f), -0.25f},
          {Wheel(1.0f), 1.0f},
          {Wheel(0.0f), 0.0f},
          {Wheel(kNaN), 0.0f},
          {Wheel(3.0f), 1.0f}}},
        {"wheel at 150 %",
         SteeringControl::Wheel,
         150,
         {{Wheel(0.5f), 0.625f}, {Wheel(-1.0f), -1.0f}, {Wheel(0.1f), 0.1f * 1.45f}}},
        {"wheel at 50 %", SteeringControl::Wheel, 50, {{Wheel(0.5f), 0.375f}, {Wheel(1.0f), 1.0f}}},
        // The wheel and a key together add up, within full lock.
        {"wheel and a key",
         SteeringControl::Wheel,
         100,
         {{[] {
               Held h = Wheel(0.9f);
               h.right = true;
               return h;
           }(),
           1.0f},
          {[] {
               Held h = Wheel(0.5f);
               h.left = true;
               return h;
           }(),
           0.5f - 0.15f}}},
        // The stick, when chosen: nothing inside the dead zone of 0.1, then in proportion.
        {"stick",
         SteeringControl::Stick,
         100,
         {{Stick(0.05f), 0.0f},
          {Stick(-0.1f), 0.0f},
          {Stick(0.55f), 0.5f},
          {Stick(-0.775f), -0.75f},
          {Stick(1.0f), 1.0f},
          {Stick(-1.0f), -1.0f},
          {Stick(kNaN), 0.0f},
          {Stick(0.0f), 0.0f}}},
        {"stick at 150 %", SteeringControl::Stick, 150, {{Stick(0.55f), 0.625f}}},
        // Not chosen, the stick is a pair of keys: past 0.4 it eases in as they do.
        {"stick as keys",
         SteeringControl::Arrows,
         100,
         {{Stick(0.35f), 0.0f},
          {Stick(0.5f), 0.15f},
          {Stick(1.0f), 0.30f},
          {Stick(0.2f), 0.15f},
          {Stick(-0.5f), -0.15f},
          {Stick(-0.5f), -0.30f}}},
        {"stick as keys beside the wheel",
         SteeringControl::Wheel,
         100,
         {{Stick(-0.9f), -0.15f}, {Stick(-0.9f), -0.30f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteeringInput steering;
        steering.control = c.control;
        steering.sensitivity = c.sensitivity;
        int frame = 0;
        for (const Frame& f : c.frames) {
            ++frame;
            EXPECT_NEAR(steering.Step(f.held, kFrame), f.steering, 1e-5f) << "frame " << frame;
            EXPECT_EQ(steering.value(), steering.Step(f.held, 0.0f)) << "no time, no change";
        }
    }
}

TEST(SteeringInput, ResetCentresAtOnce) {
    SteeringInput steering;
    for (int i = 0; i < 10; ++i) {
        steering.Step(Keys(false, true), kFrame);
    }
    ASSERT_EQ(steering.value(), 1.0f);
    steering.Reset();
    EXPECT_EQ(steering.value(), 0.0f);
    EXPECT_NEAR(steering.Step(Held{}, kFrame), 0.0f, 1e-6f) << "nothing left to ease back from";
    EXPECT_EQ(steering.Step(Keys(false, true), -1.0f), 0.0f) << "time never runs backwards";
}

// At 100 % the steering is exactly what the on-screen arrows ramp to, so players and the
// autopilot who steered with them before steer the same now.
TEST(SteeringInput, AtTheDefaultTheHeldControlsRampLikeTheArrows) {
    SteeringInput steering;
    float right = 0.0f;
    float left = 0.0f;
    const bool pattern[][2] = {{false, true},  {false, true}, {true, false}, {true, true},
                               {false, false}, {false, true}, {false, false}};
    for (const auto& p : pattern) {
        const float change = 3.0f * (1.0f / 60.0f);
        right = std::clamp(p[1] ? right + change : right - change, 0.0f, 1.0f);
        left = std::clamp(p[0] ? left + change : left - change, 0.0f, 1.0f);
        EXPECT_EQ(steering.Step(Keys(p[0], p[1]), 1.0f / 60.0f), right - left);
    }
}

TEST(SteeringInput, SensitivityIsHeldToTheOfferedSteps) {
    const struct {
        int32_t stored;
        int32_t used;
    } cases[] = {{100, 100}, {50, 50},   {150, 150}, {49, 50},       {151, 150},    {73, 70},
                 {75, 80},   {146, 150}, {-5, 50},   {INT_MAX, 150}, {INT_MIN, 50}, {0, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(SteeringInput::CheckedSensitivity(c.stored), c.used) << c.stored;
    }
    // A sensitivity from outside the range steers as the nearest one offered.
    EXPECT_FLOAT_EQ(SteeringInput::Shape(0.5f, 1000), SteeringInput::Shape(0.5f, 150));
    EXPECT_FLOAT_EQ(SteeringInput::Shape(0.5f, -1000), SteeringInput::Shape(0.5f, 50));
}
