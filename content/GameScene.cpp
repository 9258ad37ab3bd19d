#include "content/GameScene.h"

#include <memory>
#include <string>

#include "ads/RewardedVideoButton.h"
#include "camera/PlayerCamera.h"
#include "content/City.h"
#include "content/ControlPictures.h"
#include "content/GameContent.h"
#include "content/GridNetwork.h"
#include "content/Palette.h"
#include "content/ScreenBuilder.h"
#include "content/StreetTraffic.h"
#include "content/TutorialPages.h"
#include "content/UiBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpringDial.h"
#include "level/LevelHandler.h"
#include "level/Passenger.h"
#include "level/PenaltyRewardHandler.h"
#include "missions/MissionCompletedLabel.h"
#include "ui/ControllsUIHandler.h"
#include "ui/DashboardUIHandler.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelFailPanel.h"
#include "ui/PauseOnFocusLoss.h"
#include "ui/buttons/ChangePanelButton.h"
#include "ui/buttons/ChangeSceneButton.h"
#include "ui/buttons/NextLevelButton.h"
#include "ui/buttons/SelectCameraPositionButton.h"
#include "ui/buttons/SetPauseButton.h"

using Anchor = UiBuilder::Anchor;
using Bus_UI::TypeOfPanel;
using Bus_UI::TypeOfPopup;

namespace {

const glm::vec4 kDash{0.05f, 0.08f, 0.14f, 0.72f};

// A button that sets pause and then requests a panel: one engine button, two requests, in the
// order they were added.
engine::GameObject* PauseAndPanelButton(engine::GameObject& parent, const char* name,
                                        const char* caption, glm::vec2 anchor, glm::vec2 position,
                                        glm::vec2 size, glm::vec4 color,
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

// A pedal or steering control: pressed while a finger or the pointer stays on it.
engine::HoldButton* HoldControl(engine::GameObject& parent, const char* name, const char* caption,
                                Anchor anchor, glm::vec2 position, glm::vec2 size,
                                glm::vec4 color) {
    engine::GameObject* object = UiBuilder::Rect(parent, name, anchor, position, size);
    object->AddComponent<engine::Image>()->color = color;
    UiBuilder::Label(*object, std::string(name) + " Caption", caption, 30, Anchor::Center(), {0, 0},
                     size, Palette::kText);
    return object->AddComponent<engine::HoldButton>();
}

// The steering wheel where the arrows are, for the players who choose it (hidden until then):
// dragged round its middle it turns, let go it springs back. Its pictures are drawn once for the
// program's life.
engine::SpringDial* SteeringWheel(engine::GameObject& parent) {
    static const std::shared_ptr<engine::Texture> sheet = ControlPictures::DrawSteeringWheel();
    engine::GameObject* object =
        UiBuilder::Rect(parent, "SteeringWheel", Anchor::BottomLeft(), {30, 20}, {290, 290});
    auto* face = object->AddComponent<engine::RawImage>();
    face->texture = sheet.get();
    object->AddComponent<engine::HoldButton>();
    auto* wheel = object->AddComponent<engine::SpringDial>();
    wheel->face = face;
    wheel->frames = ControlPictures::kWheelFrames;
    wheel->columns = ControlPictures::kWheelColumns;
    wheel->period = 360.0f;
    object->SetActive(false);
    return wheel;
}

engine::Text* DashValue(engine::GameObject& box, const char* name, const char* caption, float y) {
    UiBuilder::Label(box, std::string(name) + " Caption", caption, 18, Anchor::TopLeft(), {14, y},
                     {110, 30}, {0.7f, 0.75f, 0.85f, 1.0f}, engine::TextAnchor::MiddleLeft);
    return UiBuilder::Label(box, name, "0", 28, Anchor::TopLeft(), {120, y}, {160, 30},
                            Palette::kText, engine::TextAnchor::MiddleLeft);
}

DashboardUIHandler* Dashboard(engine::GameObject& canvas) {
    engine::Image* box =
        UiBuilder::Box(canvas, "Dashboard", Anchor::TopLeft(), {16, -16}, {300, 250}, kDash);
    engine::GameObject& dash = box->gameObject();
    auto* handler = dash.AddComponent<DashboardUIHandler>();
    handler->kmCounter = DashValue(dash, "Speed", "km/h", -10);
    handler->timeRemainingCounter = DashValue(dash, "TimeLeft", "Time", -45);
    handler->inTimeColor = engine::Color(Palette::kText);
    handler->tooLateColor = engine::Color(0.95f, 0.3f, 0.25f, 1.0f);
    handler->passengerCounter = DashValue(dash, "Passengers", "Riders", -80);
    handler->BusStopsToGo = DashValue(dash, "StopsToGo", "Stops left", -115);
    handler->goldEarnedText = DashValue(dash, "Gold", "Gold", -150);
    handler->goldEarnedDollarText = UiBuilder::Label(dash, "GoldSign", "$", 28, Anchor::TopLeft(),
                                                     {250, -150}, {30, 30}, Palette::kText);
    handler->positiveGold = engine::Color(Palette::kTitle);
    handler->negativeGold = engine::Color(0.95f, 0.3f, 0.25f, 1.0f);
    UiBuilder::Label(dash, "Mood Caption", "Mood", 18, Anchor::TopLeft(), {14, -185}, {110, 30},
                     {0.7f, 0.75f, 0.85f, 1.0f}, engine::TextAnchor::MiddleLeft);
    handler->happinessIcon = UiBuilder::Box(dash, "HappinessIcon", Anchor::TopLeft(), {120, -185},
                                            {30, 30}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The brake gauge: a bar with a needle that slides from left to right.
    UiBuilder::Box(dash, "BrakeGauge", Anchor::TopLeft(), {14, -222}, {272, 14},
                   {0.2f, 0.22f, 0.28f, 1.0f});
    engine::Image* needle = UiBuilder::Box(dash, "BrakeNeedle", Anchor::TopLeft(), {14, -218},
                                           {8, 22}, {0.95f, 0.3f, 0.25f, 1.0f});
    handler->brakePointer = needle;
    handler->brakeStart = {14.0f, -218.0f, 0.0f};
    handler->brakeEnd = {278.0f, -218.0f, 0.0f};
    return handler;
}

PenaltyRewardHandler* PopUpTexts(engine::GameObject& canvas) {
    engine::GameObject* holder =
        UiBuilder::Rect(canvas, "PenaltyReward", Anchor::Top(), {0, -120}, {600, 140});
    auto* handler = holder->AddComponent<PenaltyRewardHandler>();
    handler->displayEventText = UiBuilder::Label(*holder, "EventText", "", 48, Anchor::Top(),
                                                 {0, 0}, {600, 60}, Palette::kText);
    handler->penaltyRewardText = UiBuilder::Label(*holder, "GoldText", "", 36, Anchor::Top(),
                                                  {0, -60}, {600, 50}, Palette::kText);
    handler->penaltyColor = engine::Color(0.95f, 0.3f, 0.25f, 1.0f);
    handler->rewardColor = engine::Color(0.35f, 0.9f, 0.4f, 1.0f);
    return handler;
}

// The banner that slides down from above the screen when a mission is completed.
void MissionBanner(engine::GameObject& canvas) {
    constexpr float kHidden = 130.0f;
    engine::Image* box = UiBuilder::Box(canvas, "MissionBanner", Anchor::Top(), {0, kHidden},
                                        {560, 90}, Palette::kPanel);
    UiBuilder::Box(box->gameObject(), "MissionBannerEdge", Anchor::Bottom(), {0, 0}, {560, 6},
                   Palette::kTitle);
    engine::Text* title = UiBuilder::Label(box->gameObject(), "MissionBannerText", "", 30,
                                           Anchor::Center(), {0, 2}, {530, 80}, Palette::kTitle);
    title->bestFit = true;
    auto* label = box->gameObject().AddComponent<MissionCompletedLabel>();
    label->missionCompletedContainer = box->gameObject().GetComponent<engine::RectTransform>();
    label->missionTitle = title;
    label->transitionTime = 0.5f;
    label->timeToStayInScreen = 3.0f;
    label->startY = kHidden;
    label->endY = -6.0f;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameContent& content) {
    const CityLayout& city = content.Levels().City();
    City::Build(scene, city);
    // The level handler hands the bus to this manager: the bus shares the streets with the cars,
    // the people, the lights and the trains.
    StreetTraffic::Build(scene, content, GridNetwork::Build(city.grid));

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.0f, 8.0f, 20.0f});
    auto* lens = cameraObject->AddComponent<engine::Camera>();
    lens->backgroundColor = City::kSky;
    lens->fieldOfView = 55.0f;
    auto* camera = cameraObject->AddComponent<PlayerCamera>();
    // The street's horns, trains and bells are heard from where the camera is.
    cameraObject->AddComponent<engine::AudioListener>();

    ScreenBuilder screens(scene);
    engine::GameObject& canvas = screens.canvas();
    DashboardUIHandler* dashboard = Dashboard(canvas);
    PenaltyRewardHandler* popUps = PopUpTexts(canvas);

    engine::GameObject& controls =
        screens.AddPanel(TypeOfPanel::GAME_SCREEN_CONTROLS, "ControlsPanel");
    auto* controlsHandler = controls.AddComponent<ControllsUIHandler>();
    controlsHandler->left = HoldControl(controls, "Left", "<", Anchor::BottomLeft(), {30, 30},
                                        {140, 140}, {0.25f, 0.3f, 0.4f, 0.75f});
    controlsHandler->right = HoldControl(controls, "Right", ">", Anchor::BottomLeft(), {190, 30},
                                         {140, 140}, {0.25f, 0.3f, 0.4f, 0.75f});
    controlsHandler->steeringWheel = SteeringWheel(controls);
    controlsHandler->brake = HoldControl(controls, "Brake", "Brake", Anchor::BottomRight(),
                                         {-200, 30}, {140, 140}, {0.75f, 0.25f, 0.2f, 0.8f});
    controlsHandler->gas = HoldControl(controls, "Gas", "Gas", Anchor::BottomRight(), {-30, 30},
                                       {140, 190}, {0.2f, 0.65f, 0.3f, 0.8f});
    controlsHandler->handbrake = HoldControl(controls, "Handbrake", "P", Anchor::BottomRight(),
                                             {-200, 190}, {140, 70}, {0.4f, 0.4f, 0.45f, 0.8f});
    engine::GameObject* openDoors =
        screens.PanelButton(controls, "OpenDoorsButton", "Open Doors", Anchor::kBottom, {0, 40},
                            {320, 90}, Palette::kAction, TypeOfPanel::GAME_SCREEN_PASSENGERS);
    controlsHandler->openDoorsButton = openDoors;
    PauseAndPanelButton(controls, "PauseButton", "II", {1.0f, 1.0f}, {-30, -30}, {90, 90},
                        Palette::kQuiet, Bus_UI::SetToActivity::Active,
                        TypeOfPanel::GAME_SCREEN_PAUSE);
    engine::GameObject* cameraButton =
        UiBuilder::Button(controls, "CameraButton", "View", Anchor::TopRight(), {-140, -30},
                          {130, 90}, Palette::kNeutral);
    auto* nextView = cameraButton->AddComponent<Bus_UI::SelectCameraPositionButton>();
    nextView->index = 1;
    nextView->addToCurrentIndex = true;

    engine::GameObject& pause = screens.AddPanel(TypeOfPanel::GAME_SCREEN_PAUSE, "PausePanel");
    UiBuilder::Shade(pause, "Shade", Palette::kShade, true);
    Title(pause, "Paused");
    PauseAndPanelButton(pause, "ResumeButton", "Resume", Anchor::kCenter, {0, 40}, {340, 84},
                        Palette::kGo, Bus_UI::SetToActivity::Inactive,
                        TypeOfPanel::GAME_SCREEN_CONTROLS);
    screens.SceneButton(pause, "MenuButton", "Main Menu", Anchor::kCenter, {0, -70}, {340, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);

    engine::GameObject& passengers =
        screens.AddPanel(TypeOfPanel::GAME_SCREEN_PASSENGERS, "PassengersPanel");
    UiBuilder::Label(passengers, "Boarding", "Passengers are boarding...", 36, Anchor::Top(),
                     {0, -30}, {900, 60}, Palette::kText);
    // In the bottom corner away from the pavement, so the people walking to the door stay in view.
    screens.PanelButton(passengers, "CloseDoorsButton", "Close Doors", {1.0f, 0.0f}, {-30, 30},
                        {340, 90}, Palette::kAction, TypeOfPanel::GAME_SCREEN_CONTROLS);

    engine::GameObject* win = nullptr;
    auto* result = screens.AddPanelOf<Bus_UI::LevelCompletePanel>(TypeOfPanel::GAME_SCREEN_WIN,
                                                                  "WinPanel", &win);
    UiBuilder::Shade(*win, "Shade", Palette::kShade, true);
    engine::Image* card = UiBuilder::Box(*win, "ResultCard", Anchor::Center(), {0, 20}, {640, 470},
                                         Palette::kPanel, true);
    engine::GameObject& board = card->gameObject();
    UiBuilder::Label(board, "Title", "Route Complete!", 52, Anchor::Top(), {0, -20}, {600, 70},
                     Palette::kTitle);
    const struct {
        const char* caption;
        const char* name;
        engine::Ref<engine::Text>* field;
    } rows[] = {{"Passengers", "ResultPassengers", &result->amountOfPassengerText},
                {"Fares", "ResultFares", &result->feeEarnedText},
                {"Happiness", "ResultHappiness", &result->happinessBonusText},
                {"", "ResultBonusCaption", &result->penaltyOrBonusText},
                {"", "ResultBonus", &result->totalPenaltyOrBonusText},
                {"Total gold", "ResultTotal", &result->totalGoldEarnedText}};
    float y = -110;
    for (const auto& row : rows) {
        const bool caption = std::string(row.name) == "ResultBonusCaption";
        const bool value = std::string(row.name) == "ResultBonus";
        if (!caption && !value) {
            UiBuilder::Label(board, std::string(row.name) + " Caption", row.caption, 30,
                             Anchor::TopLeft(), {60, y}, {300, 44}, Palette::kText,
                             engine::TextAnchor::MiddleLeft);
        }
        *row.field = UiBuilder::Label(
            board, row.name, "", 30, caption ? Anchor::TopLeft() : Anchor::TopRight(),
            caption ? glm::vec2(60, y) : glm::vec2(-60, y), {300, 44}, Palette::kText,
            caption ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
        if (!caption) {
            y -= 50;
        }
    }
    result->bonus = engine::Color(0.35f, 0.9f, 0.4f, 1.0f);
    result->penalty = engine::Color(0.95f, 0.3f, 0.25f, 1.0f);
    engine::GameObject* next =
        UiBuilder::Button(*win, "NextLevelButton", "Next Route", Anchor::Bottom(), {170, 40},
                          {300, 84}, Palette::kGo);
    auto* nextLevel = next->AddComponent<Bus_UI::NextLevelButton>();
    screens.SceneButton(*win, "MenuButton", "Main Menu", Anchor::kBottom, {-170, 40}, {300, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);
    // The rewarded video, for the player who wants more gold than the route paid.
    engine::GameObject* video =
        UiBuilder::Button(*win, "AddMoneyButton", "+1000 gold: watch a video",
                          Anchor::BottomRight(), {-30, 40}, {260, 84}, Palette::kAction, 22);
    video->AddComponent<RewardedVideoButton>()->panel = result;

    engine::GameObject* lose = nullptr;
    screens.AddPanelOf<Bus_UI::LevelFailPanel>(TypeOfPanel::GAME_SCREEN_LOSE, "LosePanel", &lose);
    UiBuilder::Shade(*lose, "Shade", Palette::kShade, true);
    Title(*lose, "Route Failed");
    UiBuilder::Label(*lose, "LoseReason", "Too many mistakes: the passengers got off.", 34,
                     Anchor::Center(), {0, 110}, {900, 60}, Palette::kText);
    // Retrying asks for the game scene again, which restarts the level in place.
    screens.SceneButton(*lose, "RetryButton", "Try Again", Anchor::kCenter, {0, 20}, {340, 84},
                        Palette::kGo, TypeOfScene::GAME);
    screens.SceneButton(*lose, "LoseMenuButton", "Main Menu", Anchor::kCenter, {0, -90}, {340, 84},
                        Palette::kBack, TypeOfScene::MAIN_MENU);

    TutorialPages::Build(screens, true);
    MissionBanner(canvas);
    screens.AddFpsOverlay();
    screens.AddGameSwitchers(TypeOfPanel::GAME_SCREEN_CONTROLS);
    engine::GameObject::Create("KeyboardShortcuts", scene)
        ->AddComponent<Bus_UI::KeyboardShortcuts>();
    engine::GameObject::Create("PauseOnFocusLoss", scene)->AddComponent<Bus_UI::PauseOnFocusLoss>();

    engine::GameObject* managerObject = engine::GameObject::Create("LevelManager", scene);
    auto* handler = managerObject->AddComponent<LevelHandler>();
    handler->allPossiblePassengers = content.PassengerTemplates();
    handler->theDashboardHandler = dashboard;
    handler->theControllsHandler = controlsHandler;
    handler->thePenaltyRewardHandler = popUps;
    handler->theLevelCompletePanel = result;
    handler->theCamera = camera;
    engine::Ref<LevelHandler> level(handler);
    nextLevel->goToNextLevel = [level] {
        if (level) {
            level->GoToNextLevel();
        }
    };
}
