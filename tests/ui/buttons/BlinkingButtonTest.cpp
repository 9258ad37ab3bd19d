#include "ui/buttons/BlinkingButton.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "audio/AudioManager.h"

using namespace Bus_UI;
using engine::GameObject;

namespace {

class BlinkingButtonTest : public UiTest {
protected:
    // A blinking button with two images on a visible panel; `halfPeriod` < 0 keeps the default.
    BlinkingButton* MakeButton(float halfPeriod = -1.0f) {
        panel = GameObject::Create("panel");
        GameObject* object = GameObject::Create("blinking button");
        object->transform().SetParent(&panel->transform());
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        first = object->AddComponent<engine::Image>();
        second = GameObject::Create("glow")->AddComponent<engine::Image>();
        auto* button = object->AddComponent<BlinkingButton>();
        button->buttonImages = {first, nullptr, second};
        button->colorOn = engine::Color::Green;
        button->colorOff = engine::Color::Red;
        if (halfPeriod >= 0.0f) {
            button->timeTillBlink = halfPeriod;
        }
        object->SetActive(true);
        return button;
    }

    // "on" or "off" by the images' colour; both images always agree.
    std::string Looks() const {
        EXPECT_EQ(first->color, second->color);
        if (first->color == engine::Color::Green.ToVec4()) {
            return "on";
        }
        return first->color == engine::Color::Red.ToVec4() ? "off" : "other";
    }

    // The look after each of `steps` frames of `dt` seconds, e.g. "off off on".
    std::string Run(int steps, float dt) {
        std::string looks;
        for (int i = 0; i < steps; ++i) {
            engine::Engine::Step(dt);
            looks += (looks.empty() ? "" : " ") + Looks();
        }
        return looks;
    }

    GameObject* panel = nullptr;
    engine::Image* first = nullptr;
    engine::Image* second = nullptr;
};

}  // namespace

TEST_F(BlinkingButtonTest, AlternatesEveryHalfPeriodWhileItsPanelIsShowing) {
    struct Case {
        float halfPeriod;  // < 0: the default
        float dt;
        const char* looks;
    };
    const Case cases[] = {
        {-1.0f, 0.25f, "off on on off off on"},  // the default half period of 0.5 s
        {0.25f, 0.125f, "off on on off off on"},
        {1.0f, 0.5f, "off on on off off on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfPeriod);
        engine::Engine::Shutdown();
        BlinkingButton* button = MakeButton(c.halfPeriod);
        EXPECT_TRUE(button->Initialized());
        EXPECT_TRUE(button->Blinking());
        EXPECT_EQ(Looks(), "off") << "starts off";
        EXPECT_EQ(Run(6, c.dt), c.looks);
    }
}

TEST_F(BlinkingButtonTest, StopsWhenThePanelHidesAndStartsAfreshWhenItShowsAgain) {
    BlinkingButton* button = MakeButton();
    EXPECT_EQ(Run(3, 0.25f), "off on on");
    panel->SetActive(false);
    EXPECT_FALSE(button->Blinking());
    engine::Engine::Step(0.25f);
    panel->SetActive(true);
    EXPECT_TRUE(button->Blinking());
    // Shown again: the state is kept, the half period restarts in full.
    EXPECT_EQ(Run(3, 0.25f), "on off off");
}

TEST_F(BlinkingButtonTest, IsNotRegisteredWithItsButtonAndStopsSilentlyWhenClicked) {
    BlinkingButton* button = MakeButton();
    const int clicks = AudioManager::Instance()->ClicksPlayed();
    button->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(button->Blinking()) << "a press of the engine button does not reach it";

    button->ButtonClick();
    EXPECT_FALSE(button->Blinking());
    EXPECT_EQ(AudioManager::Instance()->ClicksPlayed(), clicks) << "no click sound";
    EXPECT_EQ(Run(4, 0.25f), "off off off off");

    button->TurnBlinkingOn();
    EXPECT_EQ(Run(2, 0.25f), "off on");
    button->TurnBlinkingOff();
    EXPECT_EQ(Run(2, 0.25f), "on on");
}
