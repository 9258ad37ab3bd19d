#include "content/MenuScene.h"

#include <string>

#include "content/Backdrop.h"
#include "content/Palette.h"
#include "content/ScreenBuilder.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/buttons/QuitGameButton.h"
#include "ui/buttons/RateGameButton.h"
#include "ui/buttons/SelectLevelButton.h"
#include "ui/buttons/SelectLevelPackButton.h"
#include "ui/buttons/SettingsButton.h"

using Anchor = UiBuilder::Anchor;
using Bus_UI::TypeOfPanel;
using Bus_UI::TypeOfPopup;

namespace {

const glm::vec2 kButton{300.0f, 76.0f};

void Title(engine::GameObject& parent, const std::string& text, const std::string& subtitle) {
    // A band behind the title keeps it readable over the street; it spans the screen's width
    // whatever its shape.
    engine::Image* band = UiBuilder::Box(parent, "TitleBand", Anchor::Top(), {0, 0},
                                         {0, subtitle.empty() ? 200.0f : 230.0f},
                                         glm::vec4(0.05f, 0.08f, 0.14f, 0.62f));
    auto* bandRect = band->gameObject().GetComponent<engine::RectTransform>();
    bandRect->anchorMin.x = 0.0f;
    bandRect->anchorMax.x = 1.0f;
    UiBuilder::Label(parent, "Title", text, 72, Anchor::Top(), {0, -60}, {1000, 90},
                     Palette::kTitle);
    if (!subtitle.empty()) {
        UiBuilder::Label(parent, "Subtitle", subtitle, 28, Anchor::Top(), {0, -150}, {1000, 40},
                         Palette::kText);
    }
}

void BackButton(ScreenBuilder& screens, engine::GameObject& parent) {
    screens.PanelButton(parent, "BackButton", "Back", Anchor::kBottomLeft, {40, 40}, {200, 70},
                        Palette::kBack, TypeOfPanel::MAIN_MENU);
}

// One line at the foot of the menu when this session cannot save, so the player knows before
// playing. The store is open before any scene is built.
void SaveWarning(engine::GameObject& panel) {
    const engine::KeyValueStore& store = engine::Store::Current();
    if (!store.IsReadOnly()) {
        return;
    }
    engine::Image* band = UiBuilder::Box(panel, "SaveWarningBand", Anchor::Bottom(), {0, 0},
                                         {0, 56}, glm::vec4(0.35f, 0.05f, 0.05f, 0.80f));
    auto* bandRect = band->gameObject().GetComponent<engine::RectTransform>();
    bandRect->anchorMin.x = 0.0f;
    bandRect->anchorMax.x = 1.0f;
    UiBuilder::Label(panel, "SaveWarning", "Progress cannot be saved: " + store.ReadOnlyReason(),
                     22, Anchor::Bottom(), {0, 28}, {1240, 40}, Palette::kText);
}

void MainMenu(ScreenBuilder& screens, TypeOfPanel type, const std::string& name, bool tutorial) {
    engine::GameObject& panel = screens.AddPanel(type, name);
    SaveWarning(panel);
    Title(panel, "City Bus", tutorial ? "Your first shift: drive the tutorial route" : "");
    screens.PanelButton(panel, "PlayButton", tutorial ? "Start Tutorial" : "Play", Anchor::kCenter,
                        {0, -110}, {360, 96}, Palette::kGo, TypeOfPanel::LEVEL_SELECT);
    if (!tutorial) {
        screens.PanelButton(panel, "GarageButton", "Garage", Anchor::kCenter, {-170, -230}, kButton,
                            Palette::kNeutral, TypeOfPanel::GARAGE);
        screens.PanelButton(panel, "ShopButton", "Shop", Anchor::kCenter, {170, -230}, kButton,
                            Palette::kNeutral, TypeOfPanel::SHOP);
    }
    screens.PopupButton(panel, tutorial ? "TutorialSettingsButton" : "SettingsButton", "Settings",
                        Anchor::kTopRight, {-40, -40}, {220, 64}, Palette::kQuiet,
                        TypeOfPopup::SETTINGS, true);
}

void LevelSelect(ScreenBuilder& screens) {
    engine::GameObject& panel = screens.AddPanel(TypeOfPanel::LEVEL_SELECT, "LevelSelectPanel");
    Title(panel, "Choose a Route", "");
    UiBuilder::Label(panel, "PackName", "", 40, Anchor::Top(), {0, -170}, {700, 56},
                     Palette::kText);
    for (int i = 0; i < MenuScene::kLevelButtons; ++i) {
        engine::GameObject* button = UiBuilder::Button(
            panel, "LevelButton" + std::to_string(i), "Level " + std::to_string(i + 1),
            Anchor::Center(), {(i - 1) * 330.0f, -20}, kButton, Palette::kAction);
        auto* select = button->AddComponent<Bus_UI::SelectLevelButton>();
        select->index = i;
        select->goToSceneAfterSelect = TypeOfScene::GAME;
    }
    const struct {
        const char* name;
        const char* caption;
        int step;
        float x;
    } packButtons[] = {{"PreviousPackButton", "<", -1, -560}, {"NextPackButton", ">", 1, 560}};
    for (const auto& p : packButtons) {
        engine::GameObject* button = UiBuilder::Button(panel, p.name, p.caption, Anchor::Center(),
                                                       {p.x, -20}, {90, 90}, Palette::kNeutral, 44);
        auto* select = button->AddComponent<Bus_UI::SelectLevelPackButton>();
        select->index = p.step;
        select->addToCurrentIndex = true;
    }
    BackButton(screens, panel);
}

void Placeholder(ScreenBuilder& screens, TypeOfPanel type, const std::string& name,
                 const std::string& title, const std::string& line) {
    engine::GameObject& panel = screens.AddPanel(type, name);
    Title(panel, title, line);
    BackButton(screens, panel);
}

void GoBack(ScreenBuilder& screens) {
    engine::GameObject& panel = screens.AddPanel(TypeOfPanel::GO_BACK_SCREEN, "GoBackPanel");
    UiBuilder::Shade(panel, "Shade", Palette::kShade);
    Title(panel, "Leave the game?", "Your progress is saved.");
    engine::GameObject* quit = UiBuilder::Button(panel, "QuitButton", "Leave", Anchor::Center(),
                                                 {-170, -40}, kButton, Palette::kBack);
    quit->AddComponent<Bus_UI::QuitGameButton>();
    screens.PanelButton(panel, "StayButton", "Stay", Anchor::kCenter, {170, -40}, kButton,
                        Palette::kGo, TypeOfPanel::MAIN_MENU);
}

void SettingsPopup(ScreenBuilder& screens) {
    engine::GameObject& box =
        screens.AddPopup(TypeOfPopup::SETTINGS, "SettingsPopup", {620, 480}, "Settings");
    const struct {
        const char* name;
        Bus_UI::TypeOfSettings type;
        const char* on;
        const char* off;
    } settings[] = {
        {"MusicButton", Bus_UI::TypeOfSettings::MUSIC, "Music: On", "Music: Off"},
        {"SoundButton", Bus_UI::TypeOfSettings::SOUND_EFFECTS, "Sounds: On", "Sounds: Off"},
        {"QualityButton", Bus_UI::TypeOfSettings::HIGH_QUALITY, "Quality: High", "Quality: Low"}};
    float y = 80;
    for (const auto& s : settings) {
        engine::GameObject* button =
            UiBuilder::Button(box, s.name, s.on, Anchor::Center(), {0, y}, {420, 70}, Palette::kGo);
        auto* setting = button->AddComponent<Bus_UI::SettingsButton>();
        setting->theTypeOfSettings = s.type;
        setting->setSettingsToThisActivity = Bus_UI::SetToActivity::Toggle;
        setting->onLayOut = {engine::Color(Palette::kGo), s.on};
        setting->offLayOut = {engine::Color(Palette::kQuiet), s.off};
        engine::GameObject& face = button->transform().GetChild(0)->gameObject();
        setting->buttonImage = face.GetComponent<engine::Image>();
        setting->buttonText = face.GetComponent<engine::Text>();
        y -= 90;
    }
    screens.PopupButton(box, "SettingsCloseButton", "Close", Anchor::kBottom, {0, 24}, {220, 64},
                        Palette::kBack, TypeOfPopup::SETTINGS, true);
}

void SimplePopup(ScreenBuilder& screens, TypeOfPopup type, const std::string& name,
                 const std::string& title, const std::string& line, const std::string& closeName) {
    engine::GameObject& box = screens.AddPopup(type, name, {640, 360}, title);
    UiBuilder::Label(box, "Message", line, 28, Anchor::Center(), {0, 20}, {580, 120},
                     Palette::kText);
    screens.PopupButton(box, closeName, "OK", Anchor::kBottom, {0, 24}, {220, 64}, Palette::kGo,
                        TypeOfPopup::NONE);
}

}  // namespace

void MenuScene::Build(engine::Scene& scene) {
    Backdrop::Build(scene, {-5.5f, 3.4f, -4.0f}, {6.0f, 28.0f, 0.0f});
    ScreenBuilder screens(scene);
    MainMenu(screens, TypeOfPanel::MAIN_MENU, "MainMenuPanel", false);
    MainMenu(screens, TypeOfPanel::MAIN_MENU_TUTORIAL, "MainMenuTutorialPanel", true);
    LevelSelect(screens);
    Placeholder(screens, TypeOfPanel::SHOP, "ShopPanel", "Shop", "Coming soon.");
    Placeholder(screens, TypeOfPanel::GARAGE, "GaragePanel", "Garage", "Coming soon.");
    GoBack(screens);

    SettingsPopup(screens);
    engine::GameObject& rate =
        screens.AddPopup(TypeOfPopup::RATE_GAME, "RateGamePopup", {640, 360}, "Enjoying the ride?");
    engine::GameObject* rateButton = UiBuilder::Button(rate, "RateButton", "Rate", Anchor::Bottom(),
                                                       {-130, 24}, {220, 64}, Palette::kGo);
    rateButton->AddComponent<Bus_UI::RateGameButton>();
    if (auto* popup = rate.GetComponentInParent<Bus_UI::Popup>(true)) {
        popup->primaryButton = rateButton->GetComponent<engine::Button>();
    }
    screens.PopupButton(rate, "RateLaterButton", "Later", Anchor::kBottom, {130, 24}, {220, 64},
                        Palette::kQuiet, TypeOfPopup::NONE);
    SimplePopup(screens, TypeOfPopup::TUTORIAL, "TutorialPopup", "How to drive",
                "Arrows or WASD drive, Space is the handbrake.", "TutorialCloseButton");
    SimplePopup(screens, TypeOfPopup::NOT_ENOUGH_GOLD, "NotEnoughGoldPopup", "Not enough gold",
                "Drive a few more routes to earn it.", "NotEnoughGoldCloseButton");
    screens.AddMenuSwitchers(TypeOfPanel::MAIN_MENU);
}
