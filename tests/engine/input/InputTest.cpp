#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Engine::AddSystem(&system);
    }
    void TearDown() override {
        Engine::RemoveSystem(&system);
        Input::Reset();
        EngineTest::TearDown();
    }

    ScriptedInput script;
    InputSystem system{script};
};

struct KeyState {
    bool held, down, up;
};

void ExpectKey(Key key, KeyState expected, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(Input::GetKey(key), expected.held);
    EXPECT_EQ(Input::GetKeyDown(key), expected.down);
    EXPECT_EQ(Input::GetKeyUp(key), expected.up);
}

}  // namespace

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
    script.PressKey(Key::W);
    ExpectKey(Key::W, {false, false, false}, "before the next frame");
    Frame();
    ExpectKey(Key::W, {true, true, false}, "frame it went down");
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    ExpectKey(Key::W, {true, false, false}, "held");
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    script.ReleaseKey(Key::W);
    Frame();
    ExpectKey(Key::W, {false, false, true}, "frame it went up");
    Frame();
    ExpectKey(Key::W, {false, false, false}, "after");
    ExpectKey(Key::S, {false, false, false}, "other key");
}

TEST_F(InputTest, TapBetweenFramesStillReadsAsDownAndUp) {
    script.PressKey(Key::Space);
    script.ReleaseKey(Key::Space);
    Frame();
    ExpectKey(Key::Space, {false, true, true}, "tapped");
    Frame();
    ExpectKey(Key::Space, {false, false, false}, "next frame");
}

TEST_F(InputTest, PressingAHeldKeyAgainIsNotANewPress) {
    script.PressKey(Key::Escape);
    Frame();
    script.PressKey(Key::Back);  // the same key
    Frame();
    ExpectKey(Key::Escape, {true, false, false}, "second press");
}

TEST_F(InputTest, MouseButtonsAndPositionAndAnyKeyDown) {
    script.PointerDown({100, 50});
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::anyKeyDown());  // mouse buttons count as keys
    script.PointerMove({120, 60});
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 60));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    script.PointerUp({130, 70});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads as not pressed
}

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
    struct Step {
        const char* action;
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
    };
    const Step steps[] = {
        {"down", TouchPhase::Began, {10, 10}, {0, 0}},
        {"wait", TouchPhase::Stationary, {10, 10}, {0, 0}},
        {"move", TouchPhase::Moved, {15, 30}, {5, 20}},
        {"move twice", TouchPhase::Moved, {25, 40}, {10, 10}},
        {"wait", TouchPhase::Stationary, {25, 40}, {0, 0}},
        {"up", TouchPhase::Ended, {25, 40}, {0, 0}},
    };
    for (const Step& s : steps) {
        const std::string action = s.action;
        if (action == "down") {
            script.TouchDown(3, {10, 10});
        } else if (action == "move") {
            script.TouchMove(3, {15, 30});
        } else if (action == "move twice") {
            script.TouchMove(3, {20, 30});
            script.TouchMove(3, {25, 40});
        } else if (action == "up") {
            script.TouchUp(3, {25, 40});
        }
        Frame();
        SCOPED_TRACE(action);
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.deltaPosition, s.delta);
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchThatBeginsAndEndsBetweenFramesIsSeenBeginningThenEnding) {
    script.TouchDown(0, {5, 5});
    script.TouchUp(0, {5, 5});
    script.TouchDown(1, {50, 50});
    script.TouchCancel(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, ScreenSizeAndControllerShowUpNextFrame) {
    EXPECT_EQ(Input::screenWidth(), 1280);
    script.SetScreenSize(1920, 1080);
    script.SetAxis(ControllerAxis::LeftX, -2.0f);
    script.PressButton(ControllerButton::A);
    EXPECT_EQ(Input::screenWidth(), 1280);
    Frame();
    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_EQ(Input::screenHeight(), 1080);
    EXPECT_EQ(Input::GetControllerAxis(ControllerAxis::LeftX), -1.0f);  // clamped
    EXPECT_TRUE(Input::GetControllerButtonDown(ControllerButton::A));
    script.ReleaseAll();
    Frame();
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::A));
    EXPECT_TRUE(Input::GetControllerButtonUp(ControllerButton::A));
    EXPECT_EQ(Input::GetControllerAxis(ControllerAxis::LeftX), 0.0f);
}

TEST(KeyNames, EveryKeyParsesBackFromItsName) {
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(ParseKey(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(ParseKey("space"), Key::Space);
    EXPECT_EQ(ParseKey("Back"), Key::Escape);
    EXPECT_EQ(ParseKey("Return"), Key::Enter);
    EXPECT_EQ(ParseKey("Digit7"), Key::Digit7);
    EXPECT_FALSE(ParseKey("Hyper").has_value());
}
