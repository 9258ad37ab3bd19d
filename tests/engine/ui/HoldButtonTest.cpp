#include "engine/ui/HoldButton.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

TEST_F(UiTest, HoldInputRisesWhilePressedAndFallsWhenReleased) {
    auto* pedal = GameObject::Create("gas")->AddComponent<HoldButton>();
    pedal->sensitivity = 2.0f;
    struct Step {
        bool pressed;
        float seconds;
        float input;
    };
    const Step steps[] = {
        {true, 0.25f, 0.5f},  // half way after a quarter second
        {true, 0.25f, 1.0f},  // full
        {true, 1.0f, 1.0f},   // and no further
        {false, 0.1f, 0.8f},  // falls at the same rate
        {false, 1.0f, 0.0f},  // and stops at zero
        {false, 0.5f, 0.0f}, {true, 0.05f, 0.1f},
    };
    for (const Step& s : steps) {
        pedal->SetPressed(s.pressed);
        Frame(s.seconds);
        EXPECT_NEAR(pedal->input(), s.input, 1e-5f)
            << "pressed " << s.pressed << " for " << s.seconds << " s";
    }
}

TEST_F(UiTest, HiddenHoldControlLetsGo) {
    auto* pedal = GameObject::Create("gas")->AddComponent<HoldButton>();
    pedal->SetPressed(true);
    Frame(0.1f);
    EXPECT_GT(pedal->input(), 0.0f);
    pedal->gameObject().SetActive(false);
    pedal->gameObject().SetActive(true);
    EXPECT_FALSE(pedal->pressed());
    EXPECT_EQ(pedal->input(), 0.0f);
}

TEST_F(UiTest, CopyOfAHeldControlStartsReleasedWithTheSameSettings) {
    auto* pedal = GameObject::Create("gas")->AddComponent<HoldButton>();
    pedal->sensitivity = 5.0f;
    pedal->SetPressed(true);
    pedal->SetPointerHeld(true);
    Frame(0.1f);
    auto* copy = Instantiate(*pedal);
    EXPECT_FALSE(copy->pressed());
    EXPECT_EQ(copy->input(), 0.0f);
    EXPECT_EQ(copy->sensitivity, 5.0f);
}
