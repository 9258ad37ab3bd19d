#include "ui/PauseOnFocusLoss.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "ui/SwitchPanelScriptGame.h"
#include "ui/buttons/ChangePanelButton.h"
#include "ui/buttons/SetPauseButton.h"

using Bus_UI::TypeOfPanel;
using engine::Application;

namespace {

// The game screen's pause wiring on a 1280x720 screen: the driving panel with its pause button,
// the pause panel with its resume button, the boarding panel without either, and a pop-up's shade
// on a canvas above them all.
class PauseOnFocusLossTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Reset();
        engine::Input::Reset();
        input.SetScreenSize(1280, 720);
        engine::Engine::AddSystem(&inputSystem);
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(&inputSystem);
        engine::Input::Reset();
        Application::Reset();
        UiTest::TearDown();
    }

    static engine::GameObject* Rect(engine::GameObject& parent, const std::string& name,
                                    glm::vec2 corner, glm::vec2 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&parent.transform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        return object;
    }

    // A panel covering the screen; its container is what the switcher shows and hides.
    engine::GameObject& AddPanel(engine::GameObject& canvas, TypeOfPanel type) {
        engine::GameObject* container = Rect(canvas, ToString(type), {0, 0}, {1280, 720});
        container->SetActive(false);
        auto* panel = engine::GameObject::Create("panel")->AddComponent<Bus_UI::Panel>();
        panel->myType = type;
        panel->container = container;
        switcher->allPanels.emplace_back(panel);
        return *container;
    }

    // As the game scene builds them: pause first, then the panel.
    static void PauseButton(engine::GameObject& panel, const char* name, glm::vec2 corner,
                            Bus_UI::SetToActivity pause, TypeOfPanel next) {
        engine::GameObject* object = Rect(panel, name, corner, {90, 90});
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        object->AddComponent<Bus_UI::SetPauseButton>()->setPauseToThisActivity = pause;
        object->AddComponent<Bus_UI::ChangePanelButton>()->thePanelToGoTo = next;
    }

    void BuildGameScreen() {
        engine::Engine::Shutdown();
        Application::Reset();
        GameManager::Instance();
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        switcher =
            engine::GameObject::Create("Panels")->AddComponent<Bus_UI::SwitchPanelScriptGame>();
        switcher->startingPanel = TypeOfPanel::GAME_SCREEN_CONTROLS;
        PauseButton(AddPanel(canvas->gameObject(), TypeOfPanel::GAME_SCREEN_CONTROLS),
                    "PauseButton", {1160, 600}, Bus_UI::SetToActivity::Active,
                    TypeOfPanel::GAME_SCREEN_PAUSE);
        PauseButton(AddPanel(canvas->gameObject(), TypeOfPanel::GAME_SCREEN_PAUSE), "ResumeButton",
                    {600, 320}, Bus_UI::SetToActivity::Inactive, TypeOfPanel::GAME_SCREEN_CONTROLS);
        AddPanel(canvas->gameObject(), TypeOfPanel::GAME_SCREEN_PASSENGERS);
        auto* popups = engine::GameObject::Create("Popups")->AddComponent<engine::Canvas>();
        popups->sortOrder = 1;
        shade = Rect(popups->gameObject(), "Shade", {0, 0}, {1280, 720});
        shade->AddComponent<engine::Image>();
        shade->SetActive(false);
        engine::GameObject::Create("PauseOnFocusLoss")->AddComponent<Bus_UI::PauseOnFocusLoss>();
        Frame();
        Frame();
    }

    // Plays one word at a time: the window's reports, frames and what the player does.
    void Play(const std::string& steps) {
        std::istringstream words(steps);
        std::string word;
        while (words >> word) {
            if (word == "lose") {
                Application::SetFocused(false);
            } else if (word == "regain") {
                Application::SetFocused(true);
            } else if (word == "minimise") {
                Application::SetPaused(true);
            } else if (word == "restore") {
                Application::SetPaused(false);
            } else if (word == "frame") {
                Frame();
            } else if (word == "popup" || word == "popdown") {
                shade->SetActive(word == "popup");
            } else if (word == "board") {
                switcher->SwitchPanel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
            } else if (word == "pause" || word == "resume") {
                engine::Button* button =
                    engine::UiSystem::FindButton(word == "pause" ? "PauseButton" : "ResumeButton");
                ASSERT_NE(button, nullptr) << word;
                button->Click();
            } else {
                FAIL() << "unknown step " << word;
            }
        }
    }

    engine::ScriptedInput input;
    engine::InputSystem inputSystem{input};
    Bus_UI::SwitchPanelScriptGame* switcher = nullptr;
    engine::GameObject* shade = nullptr;
};

}  // namespace

TEST_F(PauseOnFocusLossTest, LeavingTheWindowPausesAndComingBackNeverResumes) {
    struct Case {
        const char* what;
        const char* steps;
        TypeOfPanel panel;
        bool paused;
    };
    const TypeOfPanel pause = TypeOfPanel::GAME_SCREEN_PAUSE;
    const TypeOfPanel driving = TypeOfPanel::GAME_SCREEN_CONTROLS;
    const Case cases[] = {
        {"focus lost while driving", "lose frame", pause, true},
        {"minimised while driving", "minimise frame", pause, true},
        {"back again: the pause screen stays", "lose frame regain frame frame", pause, true},
        {"un-minimised: the pause screen stays", "minimise lose frame restore regain frame frame",
         pause, true},
        {"lost and back between two frames", "lose regain frame", pause, true},
        {"already paused: not toggled back", "pause frame lose frame regain frame", pause, true},
        {"resumed by the player", "lose frame regain frame resume frame", driving, false},
        {"a second loss after resuming pauses again",
         "lose frame regain frame resume frame lose frame", pause, true},
        {"nothing to reach under a pop-up", "popup lose frame frame", driving, false},
        {"the pop-up closes while away: paused then", "popup lose frame popdown frame", pause,
         true},
        {"back before anything could be paused", "popup lose frame regain frame popdown frame",
         driving, false},
        {"boarding has no pause button", "board lose frame regain frame",
         TypeOfPanel::GAME_SCREEN_PASSENGERS, false},
        {"focused all along", "frame frame", driving, false},
    };
    for (const Case& c : cases) {
        BuildGameScreen();
        ASSERT_EQ(switcher->CurrentPanel(), driving) << c.what;
        Play(c.steps);
        EXPECT_EQ(switcher->CurrentPanel(), c.panel) << c.what;
        EXPECT_EQ(GameManager::Instance()->Pause(), c.paused) << c.what;
    }
}

TEST_F(PauseOnFocusLossTest, ABenchIsNeverPaused) {
    Bus_UI::PauseOnFocusLoss::wanted = false;
    BuildGameScreen();
    Play("lose minimise frame frame");
    Bus_UI::PauseOnFocusLoss::wanted = true;
    EXPECT_EQ(switcher->CurrentPanel(), TypeOfPanel::GAME_SCREEN_CONTROLS);
    EXPECT_FALSE(GameManager::Instance()->Pause());
}

// Its listeners go with it: a report after the scene is gone must not reach a destroyed component
// (the sanitizer build catches the write).
TEST_F(PauseOnFocusLossTest, ReportsAfterTheSceneIsGoneReachNothing) {
    BuildGameScreen();
    engine::Engine::Shutdown();
    Application::SetFocused(false);
    Application::SetPaused(true);
    Frame();
}
