#include "content/GameScene.h"

#include "content/Backdrop.h"
#include "content/Palette.h"
#include "content/ScreenBuilder.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "ui/buttons/ChangePanelButton.h"
#include "ui/buttons/ChangeSceneButton.h"
#include "ui/buttons/SetPauseButton.h"

using Anchor = UiBuilder::Anchor;
using Bus_UI::TypeOfPanel;
using Bus_UI::TypeOfPopup;

namespace {

const glm::vec2 kCenter{0.5f, 0.5f};
const glm::vec2 kBottom{0.5f, 0.0f};

// A button that sets pause and then requests a panel: one engine button, two requests, in the
// order they were added.
engine::GameObject* PauseAndPanelButton(ScreenBuilder& screens, engine::GameObject& parent,
                                        const char* name, const char* caption, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                        Bus_UI::SetToActivity pause, TypeOfPanel panel) {
    engine::GameObject* button =
        UiBuilder::Button(parent, name, caption, Anchor{anchor}, position, size, color);
    button->AddComponent<Bus_UI::SetPauseButton>()->setPauseToThisActivity = pause;
    auto* request = button->AddComponent<Bus_UI::ChangePanelButton>();
    request->thePanelToGoTo = panel;
    return button;
}

void Title(engine::GameObject& panel, const char* text) {
    UiBuilder::Label(panel, "Title", text, 64, Anchor::Top(), {0, -80}, {1000, 90},
                     Palette::kTitle);
}

}  // namespace

void GameScene::Build(engine::Scene& scene) {
    Backdrop::Build(scene, {0.0f, 5.0f, -22.0f}, {12.0f, 0.0f, 0.0f});
    ScreenBuilder screens(scene);

    engine::GameObject& controls =
        screens.AddPanel(TypeOfPanel::GAME_SCREEN_CONTROLS, "ControlsPanel");
    PauseAndPanelButton(screens, controls, "PauseButton", "II", {1.0f, 1.0f}, {-30, -30}, {90, 90},
                        Palette::kQuiet, Bus_UI::SetToActivity::Active,
                        TypeOfPanel::GAME_SCREEN_PAUSE);

    engine::GameObject& pause = screens.AddPanel(TypeOfPanel::GAME_SCREEN_PAUSE, "PausePanel");
    UiBuilder::Box(pause, "Shade", Anchor::Center(), {0, 0}, {1280, 720}, Palette::kShade, true);
    Title(pause, "Paused");
    PauseAndPanelButton(screens, pause, "ResumeButton", "Resume", kCenter, {0, 40}, {340, 84},
                        Palette::kGo, Bus_UI::SetToActivity::Inactive,
                        TypeOfPanel::GAME_SCREEN_CONTROLS);
    screens.SceneButton(pause, "MenuButton", "Main Menu", kCenter, {0, -70}, {340, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);

    engine::GameObject& passengers =
        screens.AddPanel(TypeOfPanel::GAME_SCREEN_PASSENGERS, "PassengersPanel");
    UiBuilder::Label(passengers, "Boarding", "Passengers are boarding...", 36, Anchor::Top(),
                     {0, -60}, {900, 60}, Palette::kText);
    screens.PanelButton(passengers, "CloseDoorsButton", "Close Doors", kBottom, {0, 40}, {340, 84},
                        Palette::kAction, TypeOfPanel::GAME_SCREEN_CONTROLS);

    engine::GameObject& win = screens.AddPanel(TypeOfPanel::GAME_SCREEN_WIN, "WinPanel");
    UiBuilder::Box(win, "Shade", Anchor::Center(), {0, 0}, {1280, 720}, Palette::kShade, true);
    Title(win, "Route Complete!");
    screens.SceneButton(win, "WinMenuButton", "Main Menu", kCenter, {0, -70}, {340, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);

    engine::GameObject& lose = screens.AddPanel(TypeOfPanel::GAME_SCREEN_LOSE, "LosePanel");
    UiBuilder::Box(lose, "Shade", Anchor::Center(), {0, 0}, {1280, 720}, Palette::kShade, true);
    Title(lose, "Route Failed");
    screens.SceneButton(lose, "LoseMenuButton", "Main Menu", kCenter, {0, -70}, {340, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);

    engine::GameObject& tutorial =
        screens.AddPopup(TypeOfPopup::TUTORIAL, "TutorialPopup", {700, 400}, "Welcome, driver!");
    UiBuilder::Label(tutorial, "Message",
                     "Drive to the stop, park inside it and open the doors.", 28,
                     Anchor::Center(), {0, 20}, {640, 120}, Palette::kText);
    screens.PopupButton(tutorial, "TutorialCloseButton", "Let's go", kBottom, {0, 24}, {260, 64},
                        Palette::kGo, TypeOfPopup::NONE);
    screens.AddGameSwitchers(TypeOfPanel::GAME_SCREEN_CONTROLS);
}
