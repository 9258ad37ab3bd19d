/*
 * Plays key presses from a script to the overlay toggle and checks after each frame whether the
 * overlay is active. The fixture adds an input system that reads the script to the engine for the
 * length of a test. The steps share one key state, so their order matters.
 */
#include "ui/FPSToggle.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

using namespace Bus_UI;
using engine::Key;

namespace {

class FPSToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Input::Reset();
        engine::Engine::AddSystem(&inputSystem);
    }
    void TearDown() override {
        // The engine was given a pointer to a member of this fixture, so it has to let go of it
        // before the fixture is destroyed.
        engine::Engine::RemoveSystem(&inputSystem);
        engine::Input::Reset();
        UiTest::TearDown();
    }

    engine::ScriptedInput input;
    // Built from input, which therefore has to be declared first.
    engine::InputSystem inputSystem{input};
};

}  // namespace

TEST_F(FPSToggleTest, F3ShowsAndHidesTheOverlayWhichStartsHidden) {
    engine::GameObject* overlay = engine::GameObject::Create("fps overlay");
    auto* toggle = engine::GameObject::Create("debug keys")->AddComponent<FPSToggle>();
    toggle->display = overlay;
    Frame();
    EXPECT_FALSE(overlay->activeSelf());

    struct Step {
        const char* name;
        void (engine::ScriptedInput::*action)(Key);
        Key key;
        bool shown;
    };
    // Only the moment F3 goes down flips the overlay; holding it, letting go or pressing F2
    // changes nothing.
    const Step steps[] = {
        {"F3 down", &engine::ScriptedInput::PressKey, Key::F3, true},
        {"F3 held", nullptr, Key::F3, true},
        {"F3 up", &engine::ScriptedInput::ReleaseKey, Key::F3, true},
        {"F2 down", &engine::ScriptedInput::PressKey, Key::F2, true},
        {"F3 down again", &engine::ScriptedInput::PressKey, Key::F3, false},
        {"F3 up again", &engine::ScriptedInput::ReleaseKey, Key::F3, false},
        {"F3 down once more", &engine::ScriptedInput::PressKey, Key::F3, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Without an action the script stays as it was, so F3 is still down for one more frame.
        if (s.action != nullptr) {
            (input.*s.action)(s.key);
        }
        Frame();
        EXPECT_EQ(overlay->activeSelf(), s.shown);
    }
}
