#include "ui/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "core/Constants.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/log/Log.h"
#include "engine/net/Application.h"
#include "flow/MainManager.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"

using namespace Bus_UI;
using engine::GameObject;
using Completion = Mission::Completion;

namespace {

constexpr float kStartY = -300.0f;
constexpr float kEndY = 120.0f;
constexpr float kBoxX = 40.0f;

class MainMenuPanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* object = GameObject::Create("main menu");
        panel = object->AddComponent<MainMenuPanel>();
        container = GameObject::Create("container");
        container->SetActive(false);
        panel->container = container;
        box = GameObject::Create("box")->AddComponent<engine::RectTransform>();
        box->anchoredPosition = {kBoxX, 0.0f};
        panel->dailyMissionContainer = box;
        basic = GameObject::Create("short view");
        info = GameObject::Create("detailed view");
        panel->basicDailyMissionScreen = basic;
        panel->infoDailyMissionScreen = info;
        panel->startY = kStartY;
        panel->endY = kEndY;
        panel->transitionTime = 0.5f;
        panel->infoText = GameObject::Create("info")->AddComponent<engine::Text>();
        panel->missionTitle = GameObject::Create("title")->AddComponent<engine::Text>();
        panel->missionRewardInGold = GameObject::Create("reward")->AddComponent<engine::Text>();
        whenCompleted = GameObject::Create("tick");
        whenOpen = GameObject::Create("reward hint");
        panel->turnOnObjectsWhenMissionIsCompleted = {whenCompleted, nullptr};
        panel->turnOffObjectsWhenMissionIsCompleted = {whenOpen};
        missions = MissionManager::Instance();
    }
    void TearDown() override {
        engine::Application::Reset();
        UiTest::TearDown();
    }

    // An authored daily mission worth 250 and 50 gold.
    void AuthorDailyMission() {
        auto mission = std::make_shared<Mission>(7);
        mission->DailyMission = true;
        mission->NameOfMission = "Rush hour";
        mission->MissionDescription = "Carry 30 passengers";
        using Reward = Mission::MissionReward;
        mission->AllMissionRewardsOfThisMission = {{Reward::TypeOfReward::Gold, 250},
                                                   {Reward::TypeOfReward::Free_Car, 1},
                                                   {Reward::TypeOfReward::Gold, 50}};
        missions->allMissions.push_back(mission);
    }
    // Today's daily mission as a saved game brings it back.
    Mission* RestoreDailyMission() {
        AuthorDailyMission();
        missions->SetMissionManagerSaveData("0|7=0_0|");
        return missions->CurrentDailyMission();
    }

    std::string Title() const { return panel->missionTitle->text; }
    // "short", "detailed", "both" or "none": the views of the box that are active.
    std::string Views() const {
        const bool b = basic->activeSelf();
        const bool i = info->activeSelf();
        return b && i ? "both" : b ? "short" : i ? "detailed" : "none";
    }

    MainMenuPanel* panel = nullptr;
    GameObject* container = nullptr;
    engine::RectTransform* box = nullptr;
    GameObject* basic = nullptr;
    GameObject* info = nullptr;
    GameObject* whenCompleted = nullptr;
    GameObject* whenOpen = nullptr;
    MissionManager* missions = nullptr;
};

}  // namespace

TEST_F(MainMenuPanelTest, ShowFillsTheBoxFromTheDailyMissionAndSlidesItIn) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* title;
        const char* reward;
        const char* views;
        bool completedShown;
        float restingY;
    };
    const Case cases[] = {
        {"a daily mission in progress", [this] { RestoreDailyMission(); }, "Rush hour", "300",
         "short", false, kEndY},
        {"a completed daily mission",
         [this] { RestoreDailyMission()->CompletedState = Completion::Completed; }, "Rush hour",
         "300", "short", true, kEndY},
        // No mission yet: the menu asks the manager to offer today's.
        {"a daily mission offered on showing", [this] { AuthorDailyMission(); }, "Rush hour", "300",
         "short", false, kEndY},
        {"no daily mission at all", [] {}, "", "", "both", false, kStartY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        SetUp();
        c.prepare();
        info->SetActive(true);
        basic->SetActive(true);

        EXPECT_TRUE(panel->Show());
        EXPECT_TRUE(container->activeSelf());
        EXPECT_EQ(box->anchoredPosition, glm::vec2(kBoxX, kStartY));
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(panel->missionRewardInGold->text, c.reward);
        EXPECT_EQ(panel->infoText->text, std::string(c.title).empty() ? "" : "Carry 30 passengers");
        EXPECT_EQ(Views(), c.views);
        if (std::string(c.title).empty()) {
            EXPECT_TRUE(whenOpen->activeSelf() && whenCompleted->activeSelf()) << "untouched";
        } else {
            EXPECT_TRUE(panel->BasicShown());
            EXPECT_EQ(whenCompleted->activeSelf(), c.completedShown);
            EXPECT_EQ(whenOpen->activeSelf(), !c.completedShown);
        }

        engine::Engine::Step(0.25f);
        if (c.restingY == kEndY) {
            EXPECT_GT(box->anchoredPosition.y, kStartY);
            EXPECT_LT(box->anchoredPosition.y, kEndY);
        }
        engine::Engine::Step(0.25f);
        engine::Engine::Step(0.25f);
        EXPECT_EQ(box->anchoredPosition, glm::vec2(kBoxX, c.restingY));
    }
}

TEST_F(MainMenuPanelTest, ShowingAgainResetsTheBoxEvenWhileThePanelIsVisible) {
    RestoreDailyMission();
    EXPECT_TRUE(panel->Show());
    engine::Engine::Step(0.25f);
    const float halfway = box->anchoredPosition.y;
    panel->ToggleDailyMissionScreen();

    EXPECT_FALSE(panel->Show()) << "already visible";
    EXPECT_EQ(box->anchoredPosition.y, kStartY);
    EXPECT_EQ(Views(), "short");
    // The first slide is dropped: the box retraces the same path from the start.
    engine::Engine::Step(0.25f);
    EXPECT_EQ(box->anchoredPosition.y, halfway);
    engine::Engine::Step(0.25f);
    EXPECT_EQ(box->anchoredPosition.y, kEndY);
}

TEST_F(MainMenuPanelTest, SwitchesBetweenTheShortAndTheDetailedView) {
    struct Step {
        const char* action;
        std::function<void(MainMenuPanel&)> run;
        const char* views;
        bool basicShown;
    };
    const Step steps[] = {
        {"detailed", [](MainMenuPanel& p) { p.SwitchDailyMissionScreen(false); }, "detailed",
         false},
        {"toggle", [](MainMenuPanel& p) { p.ToggleDailyMissionScreen(); }, "short", true},
        {"short again", [](MainMenuPanel& p) { p.SwitchDailyMissionScreen(true); }, "short", true},
        {"toggle", [](MainMenuPanel& p) { p.ToggleDailyMissionScreen(); }, "detailed", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        s.run(*panel);
        EXPECT_EQ(Views(), s.views);
        EXPECT_EQ(panel->BasicShown(), s.basicShown);
    }
}

TEST_F(MainMenuPanelTest, ACompletedDailyMissionTurnsTheCompletedObjectsOn) {
    Mission* daily = RestoreDailyMission();
    panel->Show();
    Mission other(9);
    other.NameOfMission = "Other";
    struct Step {
        const char* name;
        Mission* mission;
        Completion state;
        bool completedShown;
    };
    const Step steps[] = {
        {"another mission completed", &other, Completion::Completed, false},
        {"the daily mission failed", daily, Completion::Failed_Mission, false},
        {"no mission", nullptr, Completion::Completed, false},
        {"the daily mission completed", daily, Completion::Completed, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.mission != nullptr) {
            s.mission->CompletedState = s.state;
        }
        Quorvane::Events::EventSystem::Instance().Raise(MissionCompletionEvent(s.mission));
        EXPECT_EQ(whenCompleted->activeSelf(), s.completedShown);
        EXPECT_EQ(whenOpen->activeSelf(), !s.completedShown);
        EXPECT_EQ(Title(), "Rush hour");
    }
}

TEST_F(MainMenuPanelTest, ControlsOpenTheRatingPageAndAskForAnAdvertisement) {
    engine::Application::SetUrlOpener("/nonexistent/busgame-opener");
    engine::LogCapture log;
    panel->Rate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Application: cannot start '/nonexistent/busgame-opener' to open " +
                                 Constants::ASK_FOR_RATINGS_URL));
    // The video network is asked; with no advertising source nothing is ready.
    panel->ShowInst();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Ads: no video is ready"));
    panel->DestroyBanner();
}
