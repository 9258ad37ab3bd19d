#include "ui/SwitchPanelScript.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "flow/GameManager.h"
#include "level/Level.h"
#include "level/LevelPack.h"
#include "ui/SwitchPanelScriptGame.h"
#include "ui/SwitchPanelScriptMenu.h"
#include "ui/SwitchPopupScript.h"

using namespace Bus_UI;
using engine::SceneManager;

namespace {

constexpr TypeOfPanel kAllTypes[] = {
    TypeOfPanel::MAIN_MENU,
    TypeOfPanel::MAIN_MENU_TUTORIAL,
    TypeOfPanel::LEVEL_SELECT,
    TypeOfPanel::SHOP,
    TypeOfPanel::GARAGE,
    TypeOfPanel::GARAGE,
    TypeOfPanel::GAME_SCREEN_PAUSE,
    TypeOfPanel::GAME_SCREEN_CONTROLS,
    TypeOfPanel::GO_BACK_SCREEN,
};

class SwitchPanelScriptTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Input::Reset();
        engine::Engine::AddSystem(&inputSystem);
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(&inputSystem);
        engine::Input::Reset();
        UiTest::TearDown();
    }

    // One hidden panel of every type (two garages), controlled by a switcher of class S that
    // starts on `starting` at the next frame.
    template <class S = SwitchPanelScript>
    S* MakeScene(TypeOfPanel starting) {
        engine::Scene& scene = SceneManager::GetActiveScene();
        panels.clear();
        for (TypeOfPanel type : kAllTypes) {
            panels.push_back(MakePanel(scene, type, false));
        }
        S* switcher = scene.CreateObject("switcher")->AddComponent<S>();
        for (Panel* panel : panels) {
            switcher->allPanels.emplace_back(panel);
        }
        switcher->startingPanel = starting;
        journal.watched = switcher;
        return switcher;
    }

    // The types of the visible panels, in list order.
    std::string Visible() const {
        std::string shown;
        for (Panel* panel : panels) {
            if (panel->IsVisable()) {
                shown += std::string(shown.empty() ? "" : " ") + ToString(panel->MyType());
            }
        }
        return shown.empty() ? "NONE" : shown;
    }

    static void Request(TypeOfPanel type, bool toggle) {
        Quorvane::Events::EventSystem::Instance().Raise(RequestSwitchPanelEvent(type, toggle));
    }

    // A first pack whose first level is not completed yet keeps the tutorial unfinished.
    void SetTutorialFinished(bool finished) {
        tutorialLevel = engine::CreateTemplate("level")->AddComponent<Level>();
        tutorialLevel->Completed = finished;
        firstPack.levelsOfThisPack = {tutorialLevel};
        GameManager::Instance()->allLevelPacks = {&firstPack};
    }

    std::vector<Panel*> panels;
    UiJournal journal;
    LevelPack firstPack;
    LevelPack packs[2];
    Level* tutorialLevel = nullptr;
    engine::ScriptedInput input;
    engine::InputSystem inputSystem{input};
};

}  // namespace

TEST_F(SwitchPanelScriptTest, StartShowsTheStartingPanelAndClosesThePopup) {
    SwitchPanelScript* switcher = MakeScene(TypeOfPanel::SHOP);
    EXPECT_EQ(Visible(), "NONE") << "nothing happens before the first frame";
    Frame();
    EXPECT_EQ(Visible(), "SHOP");
    EXPECT_EQ(journal.Take(), (Lines{"Switched SHOP while NONE", "PopupRequest NONE"}));
    EXPECT_EQ(switcher->CurrentPanel(), TypeOfPanel::SHOP);
    EXPECT_EQ(switcher->PreviousPanel(), TypeOfPanel::NONE);
}

TEST_F(SwitchPanelScriptTest, RequestsSwitchToggleAndStaySilentWhenNothingChanges) {
    SwitchPanelScript* switcher = MakeScene(TypeOfPanel::MAIN_MENU);
    Frame();
    journal.Take();

    struct Step {
        TypeOfPanel request;
        bool toggle;
        TypeOfPanel fieldAfter;  // the request's panel once the switcher has handled it
        const char* visible;
        Lines events;
        TypeOfPanel current, previous;
    };
    const Step steps[] = {
        {TypeOfPanel::GARAGE,
         false,
         TypeOfPanel::GARAGE,
         "GARAGE GARAGE",
         {"Switched GARAGE while MAIN_MENU", "PopupRequest NONE"},
         TypeOfPanel::GARAGE,
         TypeOfPanel::MAIN_MENU},
        // Already the only visible panels: silent, bookkeeping unchanged.
        {TypeOfPanel::GARAGE,
         false,
         TypeOfPanel::GARAGE,
         "GARAGE GARAGE",
         {},
         TypeOfPanel::GARAGE,
         TypeOfPanel::MAIN_MENU},
        // Toggling the current panel goes back, and says so in the request.
        {TypeOfPanel::GARAGE,
         true,
         TypeOfPanel::MAIN_MENU,
         "MAIN_MENU",
         {"Switched MAIN_MENU while GARAGE", "PopupRequest NONE"},
         TypeOfPanel::MAIN_MENU,
         TypeOfPanel::GARAGE},
        // Toggling a panel that is not current just opens it.
        {TypeOfPanel::SHOP,
         true,
         TypeOfPanel::SHOP,
         "SHOP",
         {"Switched SHOP while MAIN_MENU", "PopupRequest NONE"},
         TypeOfPanel::SHOP,
         TypeOfPanel::MAIN_MENU},
        {TypeOfPanel::NONE,
         false,
         TypeOfPanel::NONE,
         "NONE",
         {"Switched NONE while SHOP", "PopupRequest NONE"},
         TypeOfPanel::NONE,
         TypeOfPanel::SHOP},
        // Every panel already hidden: nothing changes.
        {TypeOfPanel::NONE,
         false,
         TypeOfPanel::NONE,
         "NONE",
         {},
         TypeOfPanel::NONE,
         TypeOfPanel::SHOP},
        {TypeOfPanel::NONE,
         true,
         TypeOfPanel::SHOP,
         "SHOP",
         {"Switched SHOP while NONE", "PopupRequest NONE"},
         TypeOfPanel::SHOP,
         TypeOfPanel::NONE},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        RequestSwitchPanelEvent e(step.request, step.toggle);
        Quorvane::Events::EventSystem::Instance().Raise(e);
        EXPECT_EQ(e.TheTypeOfPanelToChangeTo, step.fieldAfter);
        EXPECT_EQ(Visible(), step.visible);
        Lines expected{std::string("PanelRequest ") + ToString(step.request) +
                       (step.toggle ? " toggle" : "")};
        // The journal subscribed first, so it saw the request before the switcher rewrote it.
        expected.insert(expected.end(), step.events.begin(), step.events.end());
        EXPECT_EQ(journal.Take(), expected);
        EXPECT_EQ(switcher->CurrentPanel(), step.current);
        EXPECT_EQ(switcher->PreviousPanel(), step.previous);
    }
}

TEST_F(SwitchPanelScriptTest, MissingPanelsAreTolerated) {
    auto* switcher =
        SceneManager::GetActiveScene().CreateObject("switcher")->AddComponent<SwitchPanelScript>();
    switcher->startingPanel = TypeOfPanel::GARAGE;
    switcher->allPanels.emplace_back(nullptr);
    Frame();
    Request(TypeOfPanel::SHOP, false);
    EXPECT_EQ(journal.Take(), (Lines{"PanelRequest SHOP"}));
    EXPECT_EQ(switcher->CurrentPanel(), TypeOfPanel::GARAGE) << "start sets it regardless";
}

TEST_F(SwitchPanelScriptTest, LevelSelectPicksTheFirstPackOnlyWhenNoneIsSelected) {
    for (bool packSelected : {false, true}) {
        SCOPED_TRACE(packSelected ? "pack selected" : "no pack");
        engine::Engine::Shutdown();
        MakeScene(TypeOfPanel::MAIN_MENU);
        GameManager* manager = GameManager::Instance();
        manager->allLevelPacks = {&packs[0], &packs[1]};
        if (packSelected) {
            manager->SetLevelPack(&packs[1], 1);
        }
        Frame();
        journal.Take();
        Request(TypeOfPanel::LEVEL_SELECT, false);
        Lines expected{"PanelRequest LEVEL_SELECT", "Switched LEVEL_SELECT while MAIN_MENU",
                       "PopupRequest NONE"};
        if (!packSelected) {
            expected.push_back("Pack 0 absolute wrap");
        }
        EXPECT_EQ(journal.Take(), expected);
        EXPECT_EQ(manager->CurrentLevelPack(), packSelected ? &packs[1] : &packs[0]);
    }
}

TEST_F(SwitchPanelScriptTest, MenuShowsTheTutorialMainMenuUntilTheTutorialIsDone) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "tutorial finished" : "tutorial not finished");
        engine::Engine::Shutdown();
        auto* switcher = MakeScene<SwitchPanelScriptMenu>(TypeOfPanel::MAIN_MENU);
        SetTutorialFinished(finished);
        Frame();
        const char* mainMenu = finished ? "MAIN_MENU" : "MAIN_MENU_TUTORIAL";
        EXPECT_EQ(Visible(), mainMenu);
        EXPECT_EQ(switcher->CurrentPanel(), TypeOfPanel::MAIN_MENU)
            << "start keeps the authored panel as current";

        Request(TypeOfPanel::SHOP, false);
        journal.Take();
        Request(TypeOfPanel::MAIN_MENU, false);
        EXPECT_EQ(Visible(), mainMenu);
        EXPECT_EQ(journal.Take(), (Lines{"PanelRequest MAIN_MENU",
                                         std::string("Switched ") + mainMenu + " while SHOP",
                                         "PopupRequest NONE"}));
        EXPECT_EQ(switcher->CurrentPanel(),
                  finished ? TypeOfPanel::MAIN_MENU : TypeOfPanel::MAIN_MENU_TUTORIAL);
    }
}

TEST_F(SwitchPanelScriptTest, ForcedStartingPanelIsUsedOnce) {
    auto* switcher = MakeScene(TypeOfPanel::MAIN_MENU);
    GameManager::Instance()->SetForcedStartingPanel(TypeOfPanel::GARAGE);
    Frame();
    EXPECT_EQ(Visible(), "GARAGE GARAGE");
    EXPECT_EQ(switcher->startingPanel, TypeOfPanel::GARAGE);
    EXPECT_EQ(switcher->CurrentPanel(), TypeOfPanel::GARAGE);
    EXPECT_EQ(GameManager::Instance()->ForcedStartingPanel(), TypeOfPanel::NONE);
}

TEST_F(SwitchPanelScriptTest, BackKeyAndBackButtonGoBackByCurrentPanel) {
    struct Case {
        TypeOfPanel current;
        const char* visibleAfter;
        TypeOfPanel currentAfter;
    };
    const Case cases[] = {
        {TypeOfPanel::MAIN_MENU, "GO_BACK_SCREEN", TypeOfPanel::GO_BACK_SCREEN},
        {TypeOfPanel::LEVEL_SELECT, "MAIN_MENU", TypeOfPanel::MAIN_MENU},
        {TypeOfPanel::SHOP, "MAIN_MENU", TypeOfPanel::MAIN_MENU},
        {TypeOfPanel::GARAGE, "MAIN_MENU", TypeOfPanel::MAIN_MENU},
        // Back on the pause screen resumes, as its resume button does.
        {TypeOfPanel::GAME_SCREEN_PAUSE, "GAME_SCREEN_CONTROLS", TypeOfPanel::GAME_SCREEN_CONTROLS},
        {TypeOfPanel::GAME_SCREEN_CONTROLS, "GAME_SCREEN_CONTROLS",
         TypeOfPanel::GAME_SCREEN_CONTROLS},
        {TypeOfPanel::GO_BACK_SCREEN, "GO_BACK_SCREEN", TypeOfPanel::GO_BACK_SCREEN},
    };
    for (bool byKey : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ToString(c.current)) + (byKey ? " key" : " event"));
            engine::Engine::Shutdown();
            auto* switcher = MakeScene(c.current);
            Frame();
            journal.Take();
            if (byKey) {
                input.PressKey(engine::Key::Escape);
                Frame();
                input.ReleaseKey(engine::Key::Escape);
                Frame();
            } else {
                Quorvane::Events::EventSystem::Instance().Raise(BackButtonEvent());
            }
            EXPECT_EQ(Visible(), c.visibleAfter);
            EXPECT_EQ(switcher->CurrentPanel(), c.currentAfter);
            const bool resumes = c.current == TypeOfPanel::GAME_SCREEN_PAUSE;
            bool pauseTouched = false;
            for (const std::string& entry : journal.Take()) {
                // Going back never asks for a panel; only leaving the pause screen ends pause.
                EXPECT_EQ(entry.find("PanelRequest"), std::string::npos) << entry;
                pauseTouched |= entry.find("Pause") != std::string::npos;
            }
            EXPECT_EQ(pauseTouched, resumes);
        }
    }
}

TEST_F(SwitchPanelScriptTest, GameSceneOpensTheTutorialAfterThePopupSwitcherWasCreated) {
    // Built as a scene load: the pop-up switcher's creation runs before the panel switcher
    // starts, so the first panel closes the starting pop-up and the tutorial request finds a
    // listener.
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "tutorial finished" : "tutorial not finished");
        engine::Engine::Shutdown();
        SwitchPopupScript* popups = nullptr;
        Popup* tutorial = nullptr;
        Popup* settings = nullptr;
        SceneManager::SetBuildList(
            {{"game", [&](engine::Scene& s) {
                  auto* switcher = s.CreateObject("panels")->AddComponent<SwitchPanelScriptGame>();
                  switcher->startingPanel = TypeOfPanel::GAME_SCREEN_CONTROLS;
                  switcher->allPanels.emplace_back(
                      MakePanel(s, TypeOfPanel::GAME_SCREEN_CONTROLS, false));
                  tutorial = MakePopup(s, TypeOfPopup::TUTORIAL, false);
                  settings = MakePopup(s, TypeOfPopup::SETTINGS, false);
                  popups = s.CreateObject("popups")->AddComponent<SwitchPopupScript>();
                  popups->allPopups = {tutorial, settings};
                  popups->startingPopUp = TypeOfPopup::SETTINGS;
              }}});
        SetTutorialFinished(finished);
        SceneManager::LoadScene(0);
        Frame();
        Frame();
        ASSERT_NE(popups, nullptr);
        EXPECT_FALSE(settings->IsVisable()) << "closed by the first panel switch";
        EXPECT_EQ(tutorial->IsVisable(), !finished);
        EXPECT_EQ(SwitchPopupScript::CurrentPopup(),
                  finished ? TypeOfPopup::NONE : TypeOfPopup::TUTORIAL);
        Lines requests;
        for (const std::string& entry : journal.Take()) {
            if (entry.starts_with("PopupRequest")) {
                requests.push_back(entry);
            }
        }
        Lines expected{"PopupRequest NONE"};
        if (!finished) {
            expected.push_back("PopupRequest TUTORIAL");
        }
        EXPECT_EQ(requests, expected);
    }
}
