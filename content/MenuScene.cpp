#include "content/MenuScene.h"

#include <iterator>
#include <memory>
#include <string>

#include "ads/AdTesterButton.h"
#include "ads/AdTesterPanel.h"
#include "ads/HouseAd.h"
#include "ads/RateStarButton.h"
#include "ads/RewardedVideoButton.h"
#include "ads/ShowAds.h"
#include "ads/rateas.h"
#include "content/Backdrop.h"
#include "content/GarageShowroom.h"
#include "content/PackPictures.h"
#include "content/Palette.h"
#include "content/ScreenBuilder.h"
#include "content/TutorialPages.h"
#include "content/UiBuilder.h"
#include "customization/GaragePanel.h"
#include "customization/TryToBuyButton.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/SteeringInput.h"
#include "ui/ChangeMoneyLabel.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/LevelSelectPanel.h"
#include "ui/MainMenuPanel.h"
#include "ui/Popup.h"
#include "ui/QualityLabel.h"
#include "ui/SaveLocationLabel.h"
#include "ui/buttons/BlinkingButton.h"
#include "ui/buttons/FacebookButton.h"
#include "ui/buttons/MoreGamesButton.h"
#include "ui/buttons/QuitGameButton.h"
#include "ui/buttons/RateGameButton.h"
#include "ui/buttons/SelectGarageButton.h"
#include "ui/buttons/SelectLevelButton.h"
#include "ui/buttons/SelectLevelPackButton.h"
#include "ui/buttons/SelectTypeOfCustomizationButton.h"
#include "ui/buttons/SettingsButton.h"
#include "ui/buttons/SteeringChoiceButton.h"
#include "ui/buttons/SteeringSensitivityButton.h"

using Anchor = UiBuilder::Anchor;
using Bus_UI::TypeOfPanel;
using Bus_UI::TypeOfPopup;

namespace {

const glm::vec2 kButton{300.0f, 76.0f};
// Below the screen's bottom edge: where the daily mission's box waits.
constexpr float kDailyBoxHidden = -300.0f;

// The padlock of locked routes and packs, drawn once for the program's life.
engine::Texture* LockPicture() {
    static const std::shared_ptr<engine::Texture> lock = PackPictures::DrawLock();
    return lock.get();
}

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

// The player's gold in the top-left corner, kept current by the money label.
void MoneyLabel(engine::GameObject& panel) {
    engine::Image* plate = UiBuilder::Box(panel, "MoneyPlate", Anchor::TopLeft(), {30, -30},
                                          {260, 64}, Palette::kPanel);
    UiBuilder::Box(plate->gameObject(), "Coin", Anchor::Left(), {14, 0}, {36, 36}, Palette::kTitle);
    engine::Text* amount =
        UiBuilder::Label(plate->gameObject(), "MoneyLabel", "0", 32, Anchor::Left(), {64, 0},
                         {180, 50}, Palette::kTitle, engine::TextAnchor::MiddleLeft);
    plate->gameObject().AddComponent<Bus_UI::ChangeMoneyLabel>()->moneyLabel = amount;
}

// A button that runs `action` on the main menu panel while the panel exists.
void MenuAction(engine::GameObject& button, Bus_UI::MainMenuPanel* menu,
                void (Bus_UI::MainMenuPanel::*action)()) {
    engine::Ref<Bus_UI::MainMenuPanel> panel(menu);
    button.GetComponent<engine::Button>()->onClick.AddListener([panel, action] {
        if (panel) {
            (panel.Get()->*action)();
        }
    });
}

// The daily mission's box: it waits below the screen and slides up when the menu shows a
// mission. The short view names the mission and its reward, the detailed one describes it.
void DailyMissionBox(Bus_UI::MainMenuPanel* menu, engine::GameObject& panel) {
    const glm::vec2 size{420, 250};
    engine::Image* box = UiBuilder::Box(panel, "DailyMissionBox", Anchor::BottomLeft(),
                                        {30, kDailyBoxHidden}, size, Palette::kPanel, true);
    engine::GameObject& holder = box->gameObject();
    menu->dailyMissionContainer = holder.GetComponent<engine::RectTransform>();
    menu->startY = kDailyBoxHidden;
    // Above the Garage button and left of Play: lower, it covered half of "Garage".
    menu->endY = 190.0f;
    menu->transitionTime = 0.6f;
    UiBuilder::Box(holder, "DailyMissionBand", Anchor::Top(), {0, 0}, {size.x, 44},
                   Palette::kAction);
    UiBuilder::Label(holder, "DailyMissionHeading", "Daily Mission", 28, Anchor::Top(), {0, -2},
                     {size.x, 40}, {0.1f, 0.1f, 0.12f, 1.0f});

    engine::GameObject* basic = UiBuilder::Fill(holder, "DailyMissionBasic");
    menu->basicDailyMissionScreen = basic;
    menu->missionTitle = UiBuilder::Label(*basic, "DailyMissionTitle", "", 32, Anchor::Top(),
                                          {0, -60}, {size.x - 30, 44}, Palette::kTitle);
    menu->missionTitle->bestFit = true;
    engine::GameObject* reward = UiBuilder::Rect(*basic, "DailyMissionRewardLine", Anchor::Top(),
                                                 {0, -110}, {size.x - 30, 40});
    UiBuilder::Label(*reward, "DailyMissionRewardCaption", "Reward:", 26, Anchor::Left(), {60, 0},
                     {130, 40}, Palette::kText, engine::TextAnchor::MiddleLeft);
    menu->missionRewardInGold =
        UiBuilder::Label(*reward, "DailyMissionReward", "", 30, Anchor::Left(), {190, 0}, {150, 40},
                         Palette::kTitle, engine::TextAnchor::MiddleLeft);
    engine::Text* done =
        UiBuilder::Label(*basic, "DailyMissionDone", "Completed!", 30, Anchor::Top(), {0, -110},
                         {size.x - 30, 40}, Palette::kGo);
    menu->turnOnObjectsWhenMissionIsCompleted.push_back(&done->gameObject());
    menu->turnOffObjectsWhenMissionIsCompleted.push_back(reward);
    engine::GameObject* more =
        UiBuilder::Button(*basic, "DailyMissionInfoButton", "Details", Anchor::Bottom(), {0, 18},
                          {200, 56}, Palette::kNeutral, 24);
    MenuAction(*more, menu, &Bus_UI::MainMenuPanel::ToggleDailyMissionScreen);

    engine::GameObject* info = UiBuilder::Fill(holder, "DailyMissionInfo");
    menu->infoDailyMissionScreen = info;
    menu->infoText = UiBuilder::Label(*info, "DailyMissionText", "", 26, Anchor::Top(), {0, -56},
                                      {size.x - 40, 110}, Palette::kText);
    menu->infoText->bestFit = true;
    menu->infoText->minFontSize = 16;
    engine::GameObject* back =
        UiBuilder::Button(*info, "DailyMissionBackButton", "Back", Anchor::Bottom(), {0, 18},
                          {200, 56}, Palette::kQuiet, 24);
    MenuAction(*back, menu, &Bus_UI::MainMenuPanel::ToggleDailyMissionScreen);
    info->SetActive(false);
}

// The promotion banner: empty and out of the way until its picture has arrived.
void PromotionBanner(engine::GameObject& panel) {
    engine::GameObject* banner =
        UiBuilder::Rect(panel, "PromotionBanner", Anchor::Right(), {-30, -20}, {300, 250});
    banner->AddComponent<engine::Button>();
    auto* picture = banner->AddComponent<engine::RawImage>();
    picture->SetEnabled(false);
    auto* ad = banner->AddComponent<HouseAd>();
    ad->image = picture;
}

// The advertising test panel: a button per source and one that only asks.
void AdTester(engine::GameObject& panel) {
    engine::Image* box = UiBuilder::Box(panel, "zr_adtester", Anchor::Left(), {30, -60}, {250, 420},
                                        Palette::kPanel, true);
    engine::GameObject& holder = box->gameObject();
    auto* tester = holder.AddComponent<AdTesterPanel>();
    UiBuilder::Label(holder, "AdTesterTitle", "Ad tester", 26, Anchor::Top(), {0, -8}, {230, 36},
                     Palette::kTitle);
    const char* names[] = {"First network", "Video network", "Own promotion", "Promotion page",
                           "Second network"};
    float y = -52;
    for (size_t i = 0; i < std::size(AdTesterPanel::kSources); ++i) {
        const int priority = AdTesterPanel::kSources[i];
        engine::GameObject* button =
            UiBuilder::Button(holder, "AdTester" + std::to_string(priority), names[i],
                              Anchor::Top(), {0, y}, {220, 52}, Palette::kNeutral, 20);
        auto* choose = button->AddComponent<AdTesterButton>();
        choose->tester = tester;
        choose->priority = priority;
        y -= 60;
    }
    engine::GameObject* load = UiBuilder::Button(holder, "AdTesterLoad", "Load ad", Anchor::Top(),
                                                 {0, y}, {220, 52}, Palette::kAction, 20);
    load->AddComponent<AdTesterButton>()->tester = tester;
}

// The rating prompt's stars: each lights itself and those before it.
void RatingStars(engine::GameObject& box) {
    auto* stars = box.AddComponent<rateas>();
    engine::Ref<engine::GameObject>* slots[] = {&stars->star1, &stars->star2, &stars->star3,
                                                &stars->star4, &stars->star5};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        engine::GameObject* button = UiBuilder::Button(
            box, name + "Button", "", Anchor::Center(),
            {-160.0f + 80.0f * static_cast<float>(i), 20}, {64, 64}, Palette::kQuiet);
        engine::Image* lit =
            UiBuilder::Box(*button, name, Anchor::Center(), {0, 0}, {48, 48}, Palette::kTitle);
        *slots[i] = &lit->gameObject();
        auto* choose = button->AddComponent<RateStarButton>();
        choose->stars = stars;
        choose->star = i + 1;
    }
    stars->ratestar();
}

void MainMenu(ScreenBuilder& screens, TypeOfPanel type, const std::string& name, bool tutorial) {
    engine::GameObject* container = nullptr;
    auto* menu = screens.AddPanelOf<Bus_UI::MainMenuPanel>(type, name, &container);
    engine::GameObject& panel = *container;
    SaveWarning(panel);
    Title(panel, "City Bus", tutorial ? "Your first shift: drive the tutorial route" : "");
    engine::GameObject* play = screens.PanelButton(
        panel, "PlayButton", tutorial ? "Start Tutorial" : "Play", Anchor::kCenter, {0, -110},
        {360, 96}, Palette::kGo, TypeOfPanel::LEVEL_SELECT);
    // The way on glows, so a first-time player sees where to press.
    auto* blink = play->AddComponent<Bus_UI::BlinkingButton>();
    blink->buttonImages.push_back(
        play->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
    blink->colorOn = engine::Color(Palette::kGo);
    blink->colorOff = engine::Color(glm::vec4(0.26f, 0.80f, 0.36f, 1.0f));
    blink->timeTillBlink = 0.5f;
    if (!tutorial) {
        screens.PanelButton(panel, "GarageButton", "Garage", Anchor::kCenter, {-170, -230}, kButton,
                            Palette::kNeutral, TypeOfPanel::GARAGE);
        screens.PanelButton(panel, "ShopButton", "Shop", Anchor::kCenter, {170, -230}, kButton,
                            Palette::kNeutral, TypeOfPanel::SHOP);
    }
    screens.PopupButton(panel, tutorial ? "TutorialSettingsButton" : "SettingsButton", "Settings",
                        Anchor::kTopRight, {-40, -40}, {220, 64}, Palette::kQuiet,
                        TypeOfPopup::SETTINGS, true);
    screens.PopupButton(panel, tutorial ? "TutorialHowToPlayButton" : "HowToPlayButton",
                        "How to Play", Anchor::kTopRight, {-40, -120}, {220, 64}, Palette::kQuiet,
                        TypeOfPopup::TUTORIAL, true);
    engine::GameObject* moreGames = UiBuilder::Button(
        panel, tutorial ? "TutorialMoreGamesButton" : "MoreGamesButton", "More Games",
        Anchor::BottomRight(), {-40, 40}, {220, 64}, Palette::kQuiet);
    moreGames->AddComponent<Bus_UI::MoreGamesButton>();
    MoneyLabel(panel);
    DailyMissionBox(menu, panel);
    if (!tutorial) {
        // The rewarded video: the player asks for it, and it pays gold.
        engine::GameObject* video =
            UiBuilder::Button(panel, "AddMoneyButton", "+1000 gold: watch a video",
                              Anchor::TopLeft(), {30, -104}, {260, 52}, Palette::kAction, 20);
        video->AddComponent<RewardedVideoButton>()->panel = menu;
        PromotionBanner(panel);
        if (AdTesterPanel::wanted) {
            AdTester(panel);
        }
    }
}

// A pack's page: its picture in a frame of its colour on the left, its routes on the right;
// a locked pack shows a lock instead of the routes.
void LevelSelect(ScreenBuilder& screens) {
    engine::GameObject* container = nullptr;
    auto* select = screens.AddPanelOf<Bus_UI::LevelSelectPanel>(TypeOfPanel::LEVEL_SELECT,
                                                                "LevelSelectPanel", &container);
    engine::GameObject& panel = *container;
    Title(panel, "Choose a Route", "");
    select->packName = UiBuilder::Label(panel, "PackName", "", 40, Anchor::Top(), {0, -140},
                                        {700, 56}, Palette::kText);
    engine::Image* frame = UiBuilder::Box(panel, "PackFrame", Anchor::Center(), {-300, -60},
                                          {432, 252}, Palette::kTitle);
    select->coloredImages.push_back(frame);
    auto* picture =
        UiBuilder::Rect(frame->gameObject(), "PackPicture", Anchor::Center(), {0, 0}, {416, 236})
            ->AddComponent<engine::RawImage>();
    picture->raycastTarget = false;
    select->levelImage = picture;

    engine::GameObject* routes =
        UiBuilder::Rect(panel, "Routes", Anchor::Center(), {280, -60}, {560, 300});
    select->showOnUnlocked.push_back(routes);
    for (int i = 0; i < MenuScene::kLevelButtons; ++i) {
        const glm::vec2 at{(i % 2 == 0 ? -140.0f : 140.0f), 100.0f - 100.0f * (i / 2)};
        engine::GameObject* button = UiBuilder::Button(
            *routes, "LevelButton" + std::to_string(i), "Route " + std::to_string(i + 1),
            Anchor::Center(), at, {260, 80}, Palette::kAction);
        auto* choose = button->AddComponent<Bus_UI::SelectLevelButton>();
        choose->index = i;
        choose->goToSceneAfterSelect = TypeOfScene::GAME;
        auto* caption = button->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
        // Names differ in length: a long one shrinks rather than spilling off the button.
        caption->bestFit = true;
        caption->minFontSize = 16;
        caption->fontSize = 24;
        select->levelCaptions.push_back(caption);
        // The lock covers the button and takes its presses: a locked route leads nowhere.
        engine::Image* cover = UiBuilder::Box(*button, "Lock", Anchor::Center(), {0, 0}, {260, 80},
                                              glm::vec4(0.1f, 0.1f, 0.14f, 0.78f), true);
        auto* padlock =
            UiBuilder::Rect(cover->gameObject(), "LockIcon", Anchor::Center(), {0, 0}, {56, 56})
                ->AddComponent<engine::RawImage>();
        padlock->texture = LockPicture();
        padlock->raycastTarget = false;
        select->levelButtons.push_back({button, &cover->gameObject()});
    }
    // The route of the level under the mouse, or of the next one to play, on one line below,
    // clear of the back button in the corner.
    engine::Text* description =
        UiBuilder::Label(*routes, "LevelDescription", "", 22, Anchor::Center(), {-210, -170},
                         {900, 40}, Palette::kText);
    description->bestFit = true;
    description->minFontSize = 16;
    select->levelDescription = description;
    engine::GameObject* locked =
        UiBuilder::Rect(panel, "PackLocked", Anchor::Center(), {280, -60}, {560, 300});
    auto* bigLock = UiBuilder::Rect(*locked, "PackLockIcon", Anchor::Center(), {0, 50}, {110, 110})
                        ->AddComponent<engine::RawImage>();
    bigLock->texture = LockPicture();
    bigLock->raycastTarget = false;
    UiBuilder::Label(*locked, "PackLockedText", "Finish the routes of the pack before to open it.",
                     28, Anchor::Center(), {0, -60}, {560, 80}, Palette::kText);
    locked->SetActive(false);
    select->showOnLocked.push_back(locked);

    const struct {
        const char* name;
        const char* caption;
        int step;
        float x;
    } packButtons[] = {{"PreviousPackButton", "<", -1, -600}, {"NextPackButton", ">", 1, 600}};
    for (const auto& p : packButtons) {
        engine::GameObject* button = UiBuilder::Button(panel, p.name, p.caption, Anchor::Center(),
                                                       {p.x, -60}, {70, 90}, Palette::kNeutral, 44);
        auto* choose = button->AddComponent<Bus_UI::SelectLevelPackButton>();
        choose->index = p.step;
        choose->addToCurrentIndex = true;
    }
    BackButton(screens, panel);
}

void Placeholder(ScreenBuilder& screens, TypeOfPanel type, const std::string& name,
                 const std::string& title, const std::string& line) {
    engine::GameObject& panel = screens.AddPanel(type, name);
    Title(panel, title, line);
    BackButton(screens, panel);
}

// The garage over its showroom: what is shown named at the top, the three kinds of choice and
// the way back in the bottom-left corner, buying or driving in the bottom-right one, arrows at
// the sides. The corners are where a drag does not turn the view.
void Garage(ScreenBuilder& screens, engine::Scene& scene, engine::GameObject* menuCamera) {
    const GarageShowroom::Parts room = GarageShowroom::Build(scene);
    engine::GameObject* container = nullptr;
    auto* garage = screens.AddPanelOf<GaragePanel>(TypeOfPanel::GARAGE, "GaragePanel", &container);
    engine::GameObject& panel = *container;
    garage->carHolder = room.carHolder;
    garage->driverHolder = room.driverHolder;
    garage->garageCamera = room.cameraRig;
    garage->menuCamera = menuCamera;
    UiBuilder::Label(panel, "GarageTitle", "Garage", 52, Anchor::Top(), {0, -24}, {600, 64},
                     Palette::kTitle);
    garage->captionText = UiBuilder::Label(panel, "GarageCaption", "", 32, Anchor::Top(), {0, -86},
                                           {700, 44}, Palette::kText);
    MoneyLabel(panel);

    const struct {
        const char* name;
        const char* caption;
        TypeOfCustomization kind;
        engine::Ref<engine::Transform> GaragePanel::*slot;
    } kinds[] = {
        {"BusKindButton", "Bus", TypeOfCustomization::Car, &GaragePanel::carButton},
        {"PaintKindButton", "Paint", TypeOfCustomization::Paint, &GaragePanel::colorButton},
        {"DriverKindButton", "Driver", TypeOfCustomization::Driver, &GaragePanel::driverButton}};
    float x = 20.0f;
    for (const auto& k : kinds) {
        engine::GameObject* button =
            UiBuilder::Button(panel, k.name, k.caption, Anchor::BottomLeft(), {x, 130}, {92, 64},
                              Palette::kNeutral, 24);
        button->AddComponent<Bus_UI::SelectTypeOfCustomizationButton>()
            ->theTypeOfCustomizationToSelect = k.kind;
        garage->*k.slot = &button->transform();
        x += 100.0f;
    }
    // The marker lives under the chosen kind's button and moves with the choice.
    engine::Image* marker = UiBuilder::Box(garage->carButton->gameObject(), "KindHighlight",
                                           Anchor::Bottom(), {0, -10}, {92, 8}, Palette::kTitle);
    garage->highLight = &marker->gameObject().transform();
    BackButton(screens, panel);

    const struct {
        const char* name;
        const char* caption;
        int step;
        glm::vec2 anchor;
        float x;
    } arrows[] = {{"PreviousButton", "<", -1, UiBuilder::Anchor::kLeft, 30},
                  {"NextButton", ">", 1, UiBuilder::Anchor::kRight, -30}};
    for (const auto& a : arrows) {
        engine::GameObject* button = UiBuilder::Button(panel, a.name, a.caption, Anchor{a.anchor},
                                                       {a.x, 0}, {80, 110}, Palette::kNeutral, 48);
        auto* select = button->AddComponent<Bus_UI::SelectGarageButton>();
        select->index = a.step;
        select->addToCurrentIndex = true;
        select->stopAtEnd = false;
    }

    engine::Image* price = UiBuilder::Box(panel, "UnlockPrice", Anchor::BottomRight(), {-40, 132},
                                          {300, 56}, Palette::kPanel);
    garage->unlockButtonParent = &price->gameObject();
    garage->unlockButtonText =
        UiBuilder::Label(price->gameObject(), "UnlockPriceText", "", 28, Anchor::Center(), {0, 0},
                         {290, 50}, Palette::kTitle);
    engine::GameObject* buy = UiBuilder::Button(panel, "BuyButton", "Buy", Anchor::BottomRight(),
                                                {-40, 40}, {300, 80}, Palette::kAction);
    buy->AddComponent<TryToBuyButton>()->garage = garage;
    garage->buyButton = buy;
    garage->playButton =
        screens.PanelButton(panel, "GaragePlayButton", "Play", Anchor::kBottomRight, {-40, 40},
                            {300, 80}, Palette::kGo, TypeOfPanel::LEVEL_SELECT);
    engine::GameObject* social =
        UiBuilder::Button(panel, "GarageFacebookButton", "Like us: get it free",
                          Anchor::BottomRight(), {-360, 40}, {280, 80}, Palette::kNeutral, 22);
    social->AddComponent<Bus_UI::FacebookButton>();
    garage->facebookButton = social;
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

// The caption of a button made by UiBuilder::Button.
engine::Text* Caption(engine::GameObject& button) {
    return button.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

// The right-hand column of the settings: how the player steers, how sensitive the steering is,
// and a line on what the choice does.
void SteeringSettings(engine::GameObject& box, float x) {
    engine::GameObject* choice =
        UiBuilder::Button(box, "SteeringButton", "Steering: Arrows", Anchor::Center(), {x, 150},
                          {420, 70}, Palette::kNeutral);
    auto* steering = choice->AddComponent<Bus_UI::SteeringChoiceButton>();
    steering->buttonText = Caption(*choice);
    engine::Text* hint = UiBuilder::Label(box, "SteeringHint", "", 20, Anchor::Center(), {x, -35},
                                          {440, 70}, Palette::kText);
    hint->bestFit = true;
    hint->minFontSize = 14;
    steering->hintText = hint;

    engine::Text* value = UiBuilder::Label(box, "SensitivityValue", "Sensitivity: 100%", 26,
                                           Anchor::Center(), {x, 65}, {250, 70}, Palette::kText);
    value->bestFit = true;
    value->minFontSize = 16;
    const struct {
        const char* name;
        const char* caption;
        float offset;
        int32_t step;
    } steps[] = {{"SensitivityDownButton", "-", -170.0f, -SteeringInput::kSensitivityStep},
                 {"SensitivityUpButton", "+", 170.0f, SteeringInput::kSensitivityStep}};
    for (const auto& s : steps) {
        engine::GameObject* button =
            UiBuilder::Button(box, s.name, s.caption, Anchor::Center(), {x + s.offset, 65},
                              {80, 70}, Palette::kNeutral, 40);
        auto* step = button->AddComponent<Bus_UI::SteeringSensitivityButton>();
        step->step = s.step;
        step->valueText = value;
    }
}

void SettingsPopup(ScreenBuilder& screens) {
    engine::GameObject& box =
        screens.AddPopup(TypeOfPopup::SETTINGS, "SettingsPopup", {980, 600}, "Settings");
    const struct {
        const char* name;
        Bus_UI::TypeOfSettings type;
        const char* on;
        const char* off;
    } settings[] = {
        {"MusicButton", Bus_UI::TypeOfSettings::MUSIC, "Music: On", "Music: Off"},
        {"SoundButton", Bus_UI::TypeOfSettings::SOUND_EFFECTS, "Sounds: On", "Sounds: Off"},
        {"QualityButton", Bus_UI::TypeOfSettings::HIGH_QUALITY, "Quality: High", "Quality: Low"}};
    // Sound and pictures on the left, steering on the right, where the save lives below both.
    constexpr float kLeft = -240.0f;
    constexpr float kRight = 240.0f;
    float y = 150;
    for (const auto& s : settings) {
        engine::GameObject* button = UiBuilder::Button(box, s.name, s.on, Anchor::Center(),
                                                       {kLeft, y}, {420, 70}, Palette::kGo);
        auto* setting = button->AddComponent<Bus_UI::SettingsButton>();
        setting->theTypeOfSettings = s.type;
        setting->setSettingsToThisActivity = Bus_UI::SetToActivity::Toggle;
        setting->onLayOut = {engine::Color(Palette::kGo), s.on};
        setting->offLayOut = {engine::Color(Palette::kQuiet), s.off};
        engine::GameObject& face = button->transform().GetChild(0)->gameObject();
        setting->buttonImage = face.GetComponent<engine::Image>();
        setting->buttonText = face.GetComponent<engine::Text>();
        y -= 85;
    }
    engine::Text* quality = UiBuilder::Label(box, "QualityDetails", "", 20, Anchor::Center(),
                                             {kLeft, y + 20}, {440, 60}, Palette::kText);
    quality->bestFit = true;
    quality->minFontSize = 14;
    quality->gameObject().AddComponent<Bus_UI::QualityLabel>();
    SteeringSettings(box, kRight);
    // A long path keeps its start and its file name; the middle gives way.
    engine::Text* location = UiBuilder::Label(box, "SaveLocation", "", 20, Anchor::Center(),
                                              {0, -160}, {920, 36}, Palette::kText);
    location->wrap = false;
    location->bestFit = true;
    location->minFontSize = 17;
    location->elideMiddle = true;
    location->gameObject().AddComponent<Bus_UI::SaveLocationLabel>();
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
    engine::GameObject* menuCamera =
        Backdrop::Build(scene, {-5.5f, 3.4f, -4.0f}, {6.0f, 28.0f, 0.0f});
    ScreenBuilder screens(scene);
    MainMenu(screens, TypeOfPanel::MAIN_MENU, "MainMenuPanel", false);
    MainMenu(screens, TypeOfPanel::MAIN_MENU_TUTORIAL, "MainMenuTutorialPanel", true);
    LevelSelect(screens);
    Placeholder(screens, TypeOfPanel::SHOP, "ShopPanel", "Shop", "Coming soon.");
    Garage(screens, scene, menuCamera);
    GoBack(screens);

    SettingsPopup(screens);
    engine::GameObject& rate =
        screens.AddPopup(TypeOfPopup::RATE_GAME, "RateGamePopup", {640, 360}, "Enjoying the ride?");
    engine::GameObject* rateButton = UiBuilder::Button(rate, "RateButton", "Rate", Anchor::Bottom(),
                                                       {-130, 24}, {220, 64}, Palette::kGo);
    rateButton->AddComponent<Bus_UI::RateGameButton>();
    RatingStars(rate);
    if (auto* popup = rate.GetComponentInParent<Bus_UI::Popup>(true)) {
        popup->primaryButton = rateButton->GetComponent<engine::Button>();
    }
    screens.PopupButton(rate, "RateLaterButton", "Later", Anchor::kBottom, {130, 24}, {220, 64},
                        Palette::kQuiet, TypeOfPopup::NONE);
    TutorialPages::Build(screens, false);
    SimplePopup(screens, TypeOfPopup::NOT_ENOUGH_GOLD, "NotEnoughGoldPopup", "Not enough gold",
                "Drive a few more routes to earn it.", "NotEnoughGoldCloseButton");
    screens.AddFpsOverlay();
    engine::GameObject::Create("KeyboardShortcuts", scene)
        ->AddComponent<Bus_UI::KeyboardShortcuts>();
    // Here rather than with the ads handler: it writes to the save, which must not happen before
    // start-up has told a first launch from a later one.
    engine::GameObject::Create("ShowAds", scene)->AddComponent<ShowAds>();
    screens.AddMenuSwitchers(TypeOfPanel::MAIN_MENU);
}
