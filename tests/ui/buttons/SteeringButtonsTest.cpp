// The steering buttons of the settings show what is stored and change it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "audio/AudioManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SaveScore.h"
#include "ui/buttons/SteeringChoiceButton.h"
#include "ui/buttons/SteeringSensitivityButton.h"

using namespace Bus_UI;

namespace {

class SteeringButtonsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }

    static engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    template <class B>
    static B* MakeButton(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Button>();
        return object->AddComponent<B>();
    }

    template <class B>
    static void Click(B* button) {
        button->gameObject().template GetComponent<engine::Button>()->Click();
    }
};

}  // namespace

TEST_F(SteeringButtonsTest, TheChoiceButtonShowsTheStoredChoiceAndGoesRoundThem) {
    SaveScore::Instance()->SetSteeringControl(SteeringControl::Wheel);
    auto* button = MakeButton<SteeringChoiceButton>("SteeringButton");
    button->buttonText = Label("caption");
    button->hintText = Label("hint");
    Frame();
    EXPECT_EQ(button->buttonText->text, "Steering: Wheel");
    EXPECT_NE(button->hintText->text.find("wheel"), std::string::npos);

    const int clicks = AudioManager::Instance()->ClicksPlayed();
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Click(button);
        shown.push_back(button->buttonText->text);
        EXPECT_EQ(engine::Store::Current().GetInt("SteeringControl", -1),
                  static_cast<int32_t>(SaveScore::Instance()->TheSteeringControl()))
            << "stored at once";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Steering: Controller", "Steering: Arrows",
                                               "Steering: Wheel"}));
    EXPECT_EQ(AudioManager::Instance()->ClicksPlayed(), clicks + 3);
    EXPECT_EQ(SteeringChoiceButton::Next(static_cast<SteeringControl>(40)),
              SteeringControl::Arrows);
}

TEST_F(SteeringButtonsTest, TheSensitivityButtonsStepWithinTheRange) {
    SaveScore::Instance()->SetSteeringSensitivity(130);
    engine::Text* value = Label("value");
    auto* down = MakeButton<SteeringSensitivityButton>("SensitivityDownButton");
    down->step = -10;
    down->valueText = value;
    auto* up = MakeButton<SteeringSensitivityButton>("SensitivityUpButton");
    up->step = 10;
    up->valueText = value;
    Frame();
    EXPECT_EQ(value->text, "Sensitivity: 130%");
    const struct {
        SteeringSensitivityButton* button;
        const char* shown;
    } clicks[] = {{up, "Sensitivity: 140%"},
                  {up, "Sensitivity: 150%"},
                  {up, "Sensitivity: 150%"},  // the top of the range
                  {down, "Sensitivity: 140%"}};
    for (const auto& c : clicks) {
        Click(c.button);
        EXPECT_EQ(value->text, c.shown);
        EXPECT_EQ(engine::Store::Current().GetInt("SteeringSensitivity"),
                  SaveScore::Instance()->SteeringSensitivity());
    }
    for (int i = 0; i < 20; ++i) {
        Click(down);
    }
    EXPECT_EQ(value->text, "Sensitivity: 50%") << "and the bottom";
    down->step = INT32_MIN;  // a step no builder would choose does no harm
    Click(down);
    EXPECT_EQ(SaveScore::Instance()->SteeringSensitivity(), 50);
}
