#include "ui/SwitchPopupScript.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace Bus_UI;
using engine::SceneManager;

namespace {

class SwitchPopupScriptTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The current pop-up outlives scenes; a switcher starting on NONE puts it back.
        SceneManager::GetActiveScene().CreateObject("reset")->AddComponent<SwitchPopupScript>();
        engine::Engine::Shutdown();
    }

    SwitchPopupScript* MakeSwitcher(engine::Scene& scene, TypeOfPopup starting) {
        popups.clear();
        for (TypeOfPopup type : {TypeOfPopup::RATE_GAME, TypeOfPopup::SETTINGS,
                                 TypeOfPopup::TUTORIAL, TypeOfPopup::NOT_ENOUGH_GOLD}) {
            popups.push_back(MakePopup(scene, type, false));
        }
        auto* switcher = scene.CreateObject("popups")->AddComponent<SwitchPopupScript>();
        for (Popup* popup : popups) {
            switcher->allPopups.emplace_back(popup);
        }
        switcher->startingPopUp = starting;
        return switcher;
    }

    std::string Visible() const {
        std::string shown;
        for (Popup* popup : popups) {
            if (popup->IsVisable()) {
                shown += std::string(shown.empty() ? "" : " ") + ToString(popup->MyType());
            }
        }
        return shown.empty() ? "NONE" : shown;
    }

    std::vector<Popup*> popups;
    UiJournal journal;
};

}  // namespace

TEST_F(SwitchPopupScriptTest, PopupsPauseWhileShownAndRequestsThatChangeNothingAreSilent) {
    SwitchPopupScript* switcher = MakeSwitcher(SceneManager::GetActiveScene(), TypeOfPopup::NONE);
    EXPECT_EQ(journal.Take(), Lines{}) << "everything already hidden";

    struct Step {
        TypeOfPopup request;
        bool toggle;
        TypeOfPopup fieldAfter;
        Lines events;  // after the request itself
        TypeOfPopup current, previous;
    };
    const Step steps[] = {
        {TypeOfPopup::SETTINGS,
         false,
         TypeOfPopup::SETTINGS,
         {"Pause Active"},
         TypeOfPopup::SETTINGS,
         TypeOfPopup::NONE},
        {TypeOfPopup::SETTINGS,
         false,
         TypeOfPopup::SETTINGS,
         {},
         TypeOfPopup::SETTINGS,
         TypeOfPopup::NONE},
        {TypeOfPopup::SETTINGS,
         true,
         TypeOfPopup::NONE,
         {"Pause Inactive"},
         TypeOfPopup::NONE,
         TypeOfPopup::SETTINGS},
        {TypeOfPopup::NONE, false, TypeOfPopup::NONE, {}, TypeOfPopup::NONE, TypeOfPopup::SETTINGS},
        {TypeOfPopup::RATE_GAME,
         false,
         TypeOfPopup::RATE_GAME,
         {"Pause Active"},
         TypeOfPopup::RATE_GAME,
         TypeOfPopup::NONE},
        // One pop-up straight to another: still paused, and said again.
        {TypeOfPopup::TUTORIAL,
         false,
         TypeOfPopup::TUTORIAL,
         {"Pause Active"},
         TypeOfPopup::TUTORIAL,
         TypeOfPopup::RATE_GAME},
        {TypeOfPopup::TUTORIAL,
         true,
         TypeOfPopup::RATE_GAME,
         {"Pause Active"},
         TypeOfPopup::RATE_GAME,
         TypeOfPopup::TUTORIAL},
        // Toggling one that is not showing opens it.
        {TypeOfPopup::NOT_ENOUGH_GOLD,
         true,
         TypeOfPopup::NOT_ENOUGH_GOLD,
         {"Pause Active"},
         TypeOfPopup::NOT_ENOUGH_GOLD,
         TypeOfPopup::RATE_GAME},
        {TypeOfPopup::NONE,
         false,
         TypeOfPopup::NONE,
         {"Pause Inactive"},
         TypeOfPopup::NONE,
         TypeOfPopup::NOT_ENOUGH_GOLD},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        RequestSwitchPopUpEvent e(step.request, step.toggle);
        Quorvane::Events::EventSystem::Instance().Raise(e);
        EXPECT_EQ(e.TheTypeOfPopupToChangeTo, step.fieldAfter);
        EXPECT_EQ(Visible(), ToString(step.current));
        Lines expected{std::string("PopupRequest ") + ToString(step.request) +
                       (step.toggle ? " toggle" : "")};
        expected.insert(expected.end(), step.events.begin(), step.events.end());
        EXPECT_EQ(journal.Take(), expected);
        EXPECT_EQ(SwitchPopupScript::CurrentPopup(), step.current);
        EXPECT_EQ(switcher->PreviousPopup(), step.previous);
    }
}

TEST_F(SwitchPopupScriptTest, MissingPopupsAndContainersAreTolerated) {
    auto* switcher =
        SceneManager::GetActiveScene().CreateObject("popups")->AddComponent<SwitchPopupScript>();
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPopUpEvent(TypeOfPopup::SETTINGS, false));
    auto* bare = SceneManager::GetActiveScene().CreateObject("bare")->AddComponent<Popup>();
    bare->myType = TypeOfPopup::SETTINGS;
    switcher->allPopups = {bare, nullptr};
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPopUpEvent(TypeOfPopup::SETTINGS, false));
    EXPECT_EQ(journal.Take(), (Lines{"PopupRequest SETTINGS", "PopupRequest SETTINGS"}));
    EXPECT_FALSE(bare->IsVisable());
    EXPECT_EQ(SwitchPopupScript::CurrentPopup(), TypeOfPopup::NONE);
}

TEST_F(SwitchPopupScriptTest, CurrentPopupSurvivesASceneChangeAndTheNextSwitcherTakesItOver) {
    SwitchPopupScript* menu = nullptr;
    SwitchPopupScript* game = nullptr;
    SceneManager::SetBuildList(
        {{"menu", [&](engine::Scene& s) { menu = MakeSwitcher(s, TypeOfPopup::SETTINGS); }},
         {"game", [&](engine::Scene& s) { game = MakeSwitcher(s, TypeOfPopup::NONE); }}});
    SceneManager::LoadScene(0);
    Frame();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Visible(), "SETTINGS");
    EXPECT_EQ(journal.Take(), (Lines{"Pause Active"}));
    EXPECT_EQ(SwitchPopupScript::CurrentPopup(), TypeOfPopup::SETTINGS);

    SceneManager::LoadScene(1);
    Frame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Visible(), "NONE");
    EXPECT_EQ(journal.Take(), Lines{}) << "its pop-ups were hidden already: no pause event";
    EXPECT_EQ(SwitchPopupScript::CurrentPopup(), TypeOfPopup::NONE);
    EXPECT_EQ(game->PreviousPopup(), TypeOfPopup::SETTINGS) << "left by the menu scene";
}
