#include "camera/TouchCameraOrbit.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Touch.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kTolerance = 1e-3f;
constexpr glm::vec2 kMiddle{640.0f, 360.0f};  // allowed in and out of the garage

// Signed difference in (-180, 180], for angles read back in [0, 360).
float Turned(float from, float to) {
    return Mathf::DeltaAngle(from, to);
}

Touch Finger(glm::vec2 position, glm::vec2 movement, TouchPhase phase = TouchPhase::Moved,
             int fingerId = 0) {
    return Touch{fingerId, position, movement, phase};
}

// A rig tilted down by 45 degrees, inside both pitch ranges, and yawed away from the axes.
class TouchCameraOrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        Input::Reset();
        rig = GameObject::Create("Rig")->AddComponent<TouchCameraOrbit>();
        Rig().SetEulerAngles({45.0f, 30.0f, 0.0f});
    }
    void TearDown() override {
        Engine::Shutdown();
        Input::Reset();
    }

    Transform& Rig() const { return rig->transform(); }
    float Pitch() const { return Rig().eulerAngles().x; }
    float Yaw() const { return Rig().eulerAngles().y; }

    // One frame with these fingers on a screen of this size.
    void TouchFrame(std::vector<Touch> touches, int width = 1280, int height = 720) {
        InputFrame frame;
        frame.SetScreenSize(width, height);
        frame.touches = std::move(touches);
        Input::Publish(frame);
        Engine::Step(kStep);
    }
    void Drag(glm::vec2 movement) { TouchFrame({Finger(kMiddle, movement)}); }
    // One frame with the mouse at `position`, the left button held or not.
    void MouseFrame(glm::vec2 position, bool held, std::vector<Touch> touches = {}) {
        InputFrame frame;
        frame.MoveMouse(position);
        if (held) {
            frame.PressMouseButton(0);
        }
        frame.touches = std::move(touches);
        Input::Publish(frame);
        Engine::Step(kStep);
    }

    TouchCameraOrbit* rig = nullptr;
};

struct RegionCase {
    const char* name;
    bool garage;
    glm::vec2 position;
    bool turns;
    int width = 1280;
    int height = 720;
};

// On 1280x720 the garage refuses x < 320 with y < 288 and x > 896 with y < 205.7; elsewhere
// only 365.7 < x < 914.3 and 240 < y < 540 turn the rig. The odd sizes show the quarter width
// and the window's heights rounded down.
const RegionCase kRegionCases[] = {
    {"garage bottom-left", true, {100.0f, 100.0f}, false},
    {"garage bottom-left inner edge", true, {319.0f, 287.0f}, false},
    {"garage above bottom-left", true, {100.0f, 289.0f}, true},
    {"garage right of bottom-left", true, {321.0f, 100.0f}, true},
    {"garage bottom-left, quarter rounded down", true, {320.5f, 100.0f}, true, 1283, 720},
    {"garage bottom-right", true, {1200.0f, 100.0f}, false},
    {"garage bottom-right inner edge", true, {897.0f, 205.0f}, false},
    {"garage above bottom-right", true, {1200.0f, 206.0f}, true},
    {"garage bottom middle", true, {640.0f, 50.0f}, true},
    {"garage middle", true, kMiddle, true},
    {"garage top-left", true, {10.0f, 710.0f}, true},
    {"garage top-right", true, {1270.0f, 710.0f}, true},
    {"window middle", false, kMiddle, true},
    {"window left of it", false, {365.0f, 360.0f}, false},
    {"window inside its left edge", false, {366.0f, 360.0f}, true},
    {"window right of it", false, {915.0f, 360.0f}, false},
    {"window inside its right edge", false, {914.0f, 360.0f}, true},
    {"window below it", false, {640.0f, 240.0f}, false},
    {"window above it", false, {640.0f, 540.0f}, false},
    {"window bottom-left corner of the screen", false, {100.0f, 100.0f}, false},
    {"window bottom, third rounded down", false, {640.0f, 240.5f}, true, 1280, 722},
    {"window top, quarter rounded down", false, {640.0f, 541.8f}, true, 1280, 722},
};

}  // namespace

TEST_F(TouchCameraOrbitTest, OnlyDragsInsideTheAllowedRegionTurnTheRig) {
    for (const RegionCase& c : kRegionCases) {
        rig->InCustomizeMenu = c.garage;
        Rig().SetEulerAngles({45.0f, 30.0f, 0.0f});
        TouchFrame({Finger(c.position, {3.0f, 0.0f})}, c.width, c.height);
        EXPECT_NEAR(Turned(30.0f, Yaw()), c.turns ? 3.0f : 0.0f, kTolerance) << c.name;
    }
}

TEST_F(TouchCameraOrbitTest, ADragCountsAtMostMaxSMoveSpeedPixelsOnEachAxis) {
    const struct {
        glm::vec2 movement;
        glm::vec2 counted;
    } cases[] = {
        {{100.0f, 100.0f}, {4.0f, 4.0f}},
        {{-100.0f, -50.0f}, {-4.0f, -4.0f}},
        {{2.5f, -1.0f}, {2.5f, -1.0f}},
        {{-100.0f, 0.5f}, {-4.0f, 0.5f}},
    };
    for (const auto& c : cases) {
        const glm::quat before = Rig().rotation();
        const float yaw = Yaw();
        Drag(c.movement);
        EXPECT_NEAR(rig->delta.x, c.counted.x, kTolerance);
        EXPECT_NEAR(rig->delta.y, c.counted.y, kTolerance);
        EXPECT_FLOAT_EQ(rig->delta.z, 0.0f);
        EXPECT_NEAR(rig->h, c.counted.x, kTolerance);
        EXPECT_NEAR(rig->v, c.counted.y, kTolerance);
        EXPECT_NEAR(Turned(yaw, Yaw()), c.counted.x, kTolerance);
        // With the tilt of the drag before, one frame turns the rig by no more than 4 degrees on
        // each axis: under 4 x sqrt(2) in all.
        EXPECT_LE(Rotation::Angle(before, Rig().rotation()), 4.0f * 1.4143f);
    }
}

TEST_F(TouchCameraOrbitTest, TheVerticalTurnOfADragComesInAtTheNextDrag) {
    rig->verticalSpeed = 2.0f;
    Drag({0.0f, 3.0f});
    EXPECT_NEAR(Pitch(), 45.0f, kTolerance);  // nothing tilts yet
    EXPECT_NEAR(Yaw(), 30.0f, kTolerance);

    // A finger resting or lifting is no drag: the tilt waits.
    TouchFrame({Finger(kMiddle, {0.0f, 0.0f}, TouchPhase::Stationary)});
    TouchFrame({});
    EXPECT_NEAR(Pitch(), 45.0f, kTolerance);

    // Dragging up tilts the rig up (less pitch), by the previous drag's 3 pixels x 2.
    Drag({1.0f, -1.0f});
    EXPECT_NEAR(Pitch(), 39.0f, kTolerance);
    EXPECT_NEAR(Yaw(), 31.0f, kTolerance);
    EXPECT_NEAR(Rig().eulerAngles().z, 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(rig->v, -2.0f);

    Drag({0.0f, 0.0f});
    EXPECT_NEAR(Pitch(), 41.0f, kTolerance);
}

TEST_F(TouchCameraOrbitTest, TheVerticalTurnIsAboutTheRigsOwnSidewaysAxis) {
    // Yawed by 90 degrees the rig's own x axis is the world's -z: a turn about world x would
    // roll it instead of tilting it.
    Rig().SetEulerAngles({45.0f, 90.0f, 0.0f});
    Drag({0.0f, 4.0f});
    Drag({0.0f, 0.0f});
    const glm::vec3 angles = Rig().eulerAngles();
    EXPECT_NEAR(angles.x, 41.0f, kTolerance);
    EXPECT_NEAR(angles.y, 90.0f, kTolerance);
    EXPECT_NEAR(Turned(0.0f, angles.z), 0.0f, kTolerance);
}

TEST_F(TouchCameraOrbitTest, PitchIsHeldBetweenTheLimitsEveryFrame) {
    const struct {
        bool garage;
        float pitch;
        float held;  // the pitch after one frame without input
    } cases[] = {
        {true, 5.0f, 10.0f},   {true, 45.0f, 45.0f},   {true, 85.0f, 80.0f},  {true, 350.0f, 80.0f},
        {true, 359.5f, 80.0f}, {false, 5.0f, 20.0f},   {false, 15.0f, 20.0f}, {false, 85.0f, 85.0f},
        {false, 89.5f, 88.0f}, {false, 355.0f, 88.0f},
    };
    for (const auto& c : cases) {
        rig->InCustomizeMenu = c.garage;
        // A roll as well: a pitch that is put right also levels the rig, one left alone keeps it.
        Rig().SetEulerAngles({c.pitch, 30.0f, 7.0f});
        const glm::quat before = Rig().rotation();
        TouchFrame({});
        const glm::vec3 angles = Rig().eulerAngles();
        const bool moved = c.held != c.pitch;
        EXPECT_NEAR(angles.x, c.held, kTolerance) << c.garage << " " << c.pitch;
        EXPECT_NEAR(angles.y, 30.0f, kTolerance) << c.garage << " " << c.pitch;
        EXPECT_NEAR(Turned(0.0f, angles.z), moved ? 0.0f : 7.0f, kTolerance)
            << c.garage << " " << c.pitch;
        if (!moved) {
            EXPECT_LT(Rotation::Angle(before, Rig().rotation()), kTolerance);
        }
    }
}

TEST_F(TouchCameraOrbitTest, ADragPastALimitStopsAtIt) {
    rig->InCustomizeMenu = true;
    Rig().SetEulerAngles({12.0f, 30.0f, 0.0f});
    Drag({0.0f, 4.0f});
    Drag({0.0f, 0.0f});  // the 4 degrees up come in here and would leave 8
    EXPECT_NEAR(Pitch(), 10.0f, kTolerance);
    EXPECT_NEAR(Yaw(), 30.0f, kTolerance);
}

TEST_F(TouchCameraOrbitTest, TwoFingersDoNotTurnTheRig) {
    Drag({0.0f, 3.0f});  // a tilt is pending
    TouchFrame({Finger(kMiddle, {3.0f, 3.0f}),
                Finger({700.0f, 400.0f}, {3.0f, 3.0f}, TouchPhase::Moved, 1)});
    EXPECT_NEAR(Pitch(), 45.0f, kTolerance);
    EXPECT_NEAR(Yaw(), 30.0f, kTolerance);
    EXPECT_FLOAT_EQ(rig->v, 3.0f);
}

TEST_F(TouchCameraOrbitTest, WithoutTouchesTheHeldLeftMouseButtonDrags) {
    MouseFrame({600.0f, 360.0f}, false);
    MouseFrame({620.0f, 380.0f}, true);  // the press: the move before it is no drag
    EXPECT_NEAR(Yaw(), 30.0f, kTolerance);

    MouseFrame({623.0f, 381.0f}, true);
    EXPECT_NEAR(Yaw(), 33.0f, kTolerance);
    EXPECT_FLOAT_EQ(rig->delta.y, 1.0f);

    MouseFrame({623.0f, 381.0f}, true);   // held still
    MouseFrame({700.0f, 381.0f}, false);  // moved with the button up
    EXPECT_NEAR(Yaw(), 33.0f, kTolerance);
    EXPECT_NEAR(Pitch(), 45.0f, kTolerance);

    MouseFrame({700.0f, 381.0f}, true);
    MouseFrame({600.0f, 381.0f}, true);  // clamped like a finger
    EXPECT_NEAR(Yaw(), 29.0f, kTolerance);
    EXPECT_NEAR(Pitch(), 44.0f, kTolerance);  // the tilt of the drag before

    // The region rules hold for the mouse too.
    rig->InCustomizeMenu = true;
    MouseFrame({100.0f, 100.0f}, true);
    MouseFrame({103.0f, 100.0f}, true);
    EXPECT_NEAR(Yaw(), 29.0f, kTolerance);
}

TEST_F(TouchCameraOrbitTest, ARealTouchWinsOverTheMouse) {
    MouseFrame({600.0f, 360.0f}, true);
    // The mouse drags while a finger rests, then while a finger drags in a refused place.
    MouseFrame({603.0f, 360.0f}, true, {Finger(kMiddle, {0.0f, 0.0f}, TouchPhase::Stationary)});
    MouseFrame({606.0f, 360.0f}, true, {Finger({10.0f, 10.0f}, {2.0f, 0.0f})});
    EXPECT_NEAR(Yaw(), 30.0f, kTolerance);
    // A finger dragging where it may: its own movement counts, not the mouse's.
    MouseFrame({609.0f, 360.0f}, true, {Finger(kMiddle, {-2.0f, 0.0f})});
    EXPECT_NEAR(Yaw(), 28.0f, kTolerance);
}
