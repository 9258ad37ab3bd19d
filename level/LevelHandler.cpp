#include "level/LevelHandler.h"

#include "camera/PlayerCamera.h"
#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/RestartEvent.h"
#include "core/events/SelectCameraEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "core/events/ThroughRedLightEvent.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizationManager.h"
#include "customization/DriverCustomization.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/render/Camera.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "level/PenaltyRewardHandler.h"
#include "level/PlayerVariables.h"
#include "missions/MissionManager.h"
#include "traffic/TrafficManager.h"
#include "ui/ControllsUIHandler.h"
#include "ui/DashboardUIHandler.h"

// The lifecycle and the legs: starting, restarting and destroying the level, walking it leg by
// leg, the frame, the camera views and the pause.

using Bus_UI::TypeOfPanel;
using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {

// The arrow as a camera view shows it: on or off, and hung on the view's look-at point.
void ShowArrowForView(DirectionalArrow& arrow, const PlayerVariables::CameraViewPoint& point) {
    if (point.ShowArrow) {
        arrow.TurnOn();
    } else {
        arrow.TurnOff();
    }
    if (point.ToLookAtPoint) {
        arrow.transform().SetParent(point.ToLookAtPoint.Get(), false);
        arrow.transform().SetLocalPosition(point.ArrowOffset);
    }
}

}  // namespace

std::string_view ToString(LevelHandler::LevelState state) {
    switch (state) {
        case LevelHandler::LevelState::None:
            return "None";
        case LevelHandler::LevelState::InGame:
            return "InGame";
        case LevelHandler::LevelState::LoadPassengers:
            return "LoadPassengers";
        case LevelHandler::LevelState::FinishedLevelPhase:
            return "FinishedLevelPhase";
        case LevelHandler::LevelState::FinishedLevel:
            return "FinishedLevel";
    }
    return "?";
}

void LevelHandler::OnEnable() {
    EventSystem& bus = EventSystem::Instance();
    bus.AddListener(EventDelegate(this, &LevelHandler::setCameraPositionEvent));
    bus.AddListener(EventDelegate(this, &LevelHandler::OnPanelSwitch));
    bus.AddListener(EventDelegate(this, &LevelHandler::HandleThroughLightEvent));
    bus.AddListener(EventDelegate(this, &LevelHandler::HandleRestartEvent));
    bus.AddListener(EventDelegate(this, &LevelHandler::HandlePauseEvent));
}

void LevelHandler::OnDisable() {
    EventSystem::Instance().RemoveListeners(this);
}

void LevelHandler::Start() {
    StartLevel();
}

void LevelHandler::StartLevel() {
    engine::GameObject* bus = CreateBus();
    if (bus == nullptr) {
        return;
    }
    ConnectControls();
    SetUpCamera();
    SeatDriver();
    CopySelectedLevel(bus->transform());
    PlaceBusAtFirstStop(bus->transform());
    // A one-leg level has already ended here; its result stays on screen.
    if (currentLevelState != LevelState::FinishedLevel) {
        currentLevelState = LevelState::InGame;
    }
}

engine::GameObject* LevelHandler::CreateBus() {
    CarCustomization* car = CustomizationManager::Instance()->CurrentCar();
    engine::GameObject* bus = car != nullptr ? car->QuickInstantiateCar() : nullptr;
    if (bus == nullptr) {
        engine::Log::Error("No Car Controller is selected", &gameObject());
        return nullptr;
    }
    theCarController = bus->GetComponent<CarController>();
    HandBusToTraffic(bus->transform());
    if (theCarController) {
        theCarController->Initialize();
    }
    thePlayerVariables = bus->GetComponent<PlayerVariables>();
    return bus;
}

// The traffic spawns and removes around the bus; without a manager the streets stay empty.
void LevelHandler::HandBusToTraffic(engine::Transform& bus) {
    Traffic::TrafficManager* traffic =
        theTrafficManager ? theTrafficManager.Get() : Traffic::TrafficManager::Instance();
    if (traffic != nullptr) {
        traffic->SetPlayerCar(&bus);
    }
}

void LevelHandler::ConnectControls() {
    if (theControllsHandler) {
        theControllsHandler->SetGuiControllsForCar(theCarController.Get());
        // The doors open only at a stop.
        theControllsHandler->SwitchEnabledStateButton(false);
    }
}

void LevelHandler::SetUpCamera() {
    cameraPosition = 0;
    if (!theCamera) {
        engine::Log::Info("No Camera Assigned, trying to find one.", &gameObject());
        if (engine::GameObject* cameraObject = engine::GameObject::Find("Camera")) {
            theCamera = cameraObject->GetComponent<PlayerCamera>();
        }
    }
    if (theCamera) {
        theCamera->playerRigid = theCarController ? theCarController->rigid : nullptr;
        if (auto* lens = theCamera->gameObject().GetComponent<engine::Camera>()) {
            lens->farClipPlane = SaveScore::Instance()->QualityHigh() ? 500.0f : 125.0f;
        }
    }
    setCameraPosition(0);
}

void LevelHandler::SeatDriver() {
    DriverCustomization* driver = CustomizationManager::Instance()->CurrentDriver();
    if (driver == nullptr) {
        return;
    }
    theDriver = driver->InstantiateDriverClass();
    if (theDriver && thePlayerVariables) {
        theDriver->SetMySeat(thePlayerVariables->PlaceForDriverToSit());
        theDriver->SitDown(false);
    }
}

// The running copy takes every change of the level (the legs' clocks); the template stays as
// authored for the next start.
void LevelHandler::CopySelectedLevel(engine::Transform& bus) {
    GameManager* manager = GameManager::Instance();
    Level* selected = manager->CurrentLevel();
    if (selected == nullptr) {
        ShowNoLevelRunning();
        return;
    }
    totalTimeForLevel = 0.0f;
    currentLevelIsLastLevel = manager->LevelIsLastLevel(selected);
    engine::GameObject* copy = engine::Instantiate(selected->gameObject());
    currentLevel = copy != nullptr ? copy->GetComponent<Level>() : nullptr;
    if (!currentLevel) {
        return;
    }
    currentDifficulty = currentLevel->MyDifficulty;
    currentHappiness = currentDifficulty != nullptr ? currentDifficulty->StartingHappiness() : 0;
    RecalculateHappinessLevel();
    for (Level::LevelPart& part : currentLevel->TheLevelParts()) {
        if (ParkingSpotTrigger* stop = part.TheParkingSpot.Get()) {
            stop->theLevelManager = this;
            stop->theCar = &bus;
        }
        totalTimeForLevel += part.TimeForThisLevelPart;
    }
    LoadNextLevelPhase();
}

void LevelHandler::ShowNoLevelRunning() {
    ChangePassengerAmount(0);
    UpdateLevelTimeText(0.0f);
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBusStops(0);
    }
    if (thePlayerVariables && thePlayerVariables->TheDirectionalArrow()) {
        thePlayerVariables->TheDirectionalArrow()->SetTarget(nullptr);
    }
}

// The bus starts in the first stop, whose passengers board at once; the first leg to drive is
// the second.
void LevelHandler::PlaceBusAtFirstStop(engine::Transform& bus) {
    Level::LevelPart* first = currentLevel ? currentLevel->GetLevelPart(0) : nullptr;
    if (first != nullptr && first->TheParkingSpot) {
        const engine::Transform& stop = first->TheParkingSpot->transform();
        bus.SetPositionAndRotation(stop.position(), stop.rotation());
        SetTimesParked(timesParked + 1);
    }
    if (theCamera) {
        theCamera->Settle();
    }
}

void LevelHandler::LoadNextLevelPhase() {
    currentLevelPart = currentLevel->GetLevelPart(timesParked);
    ActivateOnlyCurrentStop();
    SetPassengersLevelPart();
    PlacePassengersLevelPart();
    PointArrowAtCurrentStop();
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBusStops(StopsToGo());
    }
    // The leg's time limit shows at once, also while a pop-up holds the clock.
    if (currentLevelPart != nullptr) {
        UpdateLevelTimeText(currentLevelPart->TimeForThisLevelPart);
    }
}

void LevelHandler::ActivateOnlyCurrentStop() {
    std::vector<Level::LevelPart>& parts = currentLevel->TheLevelParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (ParkingSpotTrigger* stop = parts[i].TheParkingSpot.Get()) {
            UtilityFunctions::ChangeActiveState(&stop->gameObject(),
                                                static_cast<int32_t>(i) == timesParked);
        }
    }
}

void LevelHandler::PointArrowAtCurrentStop() {
    if (!thePlayerVariables || !thePlayerVariables->TheDirectionalArrow() || !currentLevelPart) {
        return;
    }
    thePlayerVariables->TheDirectionalArrow()->SetTarget(
        currentLevelPart->TheParkingSpot ? &currentLevelPart->TheParkingSpot->transform()
                                         : nullptr);
}

int32_t LevelHandler::StopsToGo() const {
    return currentLevel ? static_cast<int32_t>(currentLevel->TheLevelParts().size()) - timesParked
                        : 0;
}

bool LevelHandler::SetTimesParked(int32_t value) {
    timesParked = value;
    EndCurrentLevelPhase();
    if (!currentLevel ||
        timesParked >= static_cast<int32_t>(currentLevel->TheLevelParts().size())) {
        EndLevel(false);
        return false;
    }
    CheckMissions(Mission::CheckTime::CheckAtEndOfLevelPart, false, false);
    LoadNextLevelPhase();
    return true;
}

void LevelHandler::EndCurrentLevelPhase() {
    MakePassengersSitDown();
    if (timesParked > 1 && currentLevelPart != nullptr &&
        currentLevelPart->TimeForThisLevelPart >= 0.0f && currentDifficulty != nullptr) {
        RewardPlayer(currentDifficulty->HappinessRewardForArrivingInTime(),
                     static_cast<float>(currentDifficulty->GoldRewardForArrivingInTime()),
                     "Arrived in time!");
    }
}

void LevelHandler::Update() {
    if (pause) {
        return;
    }
    if (currentLevel) {
        // Not on the result screen: the level's amounts are final there, and a mission met by
        // them after the end would pay for a level already paid.
        if (currentLevelState != LevelState::FinishedLevel) {
            CheckMissions(Mission::CheckTime::CheckDuringGameUpdate, false, false);
        }
        AnimatePassengers();
        if (currentLevelState == LevelState::LoadPassengers) {
            if (theCarController) {
                theCarController->DisableRigidBody();
            }
        } else if (currentLevelState == LevelState::InGame) {
            UpdateDriving();
        }
    }
    UpdateKM();
}

void LevelHandler::AnimatePassengers() {
    for (const auto& ref : passengersInWorld) {
        if (Passenger* passenger = ref.Get()) {
            passenger->AnimatedPersonUpdate();
        }
    }
}

void LevelHandler::UpdateDriving() {
    // A penalty may end (lose) the level; nothing more is evaluated after that.
    UpdateLevelTime();
    if (currentLevelState != LevelState::InGame) {
        return;
    }
    UpdateBrake();
    if (currentLevelState != LevelState::InGame) {
        return;
    }
    ShowDoorsLessonWhenStanding();
}

void LevelHandler::setCameraPositionEvent(Bus_UI::SelectCameraEvent& e) {
    if (!thePlayerVariables) {
        return;
    }
    const int32_t count = static_cast<int32_t>(thePlayerVariables->TheCameraViewPoints().size());
    const int32_t index = UtilityFunctions::CalculateSelectedId(
        e.index, e.stopAtEnd, 0, count, e.addToCurrentSelectedId, cameraPosition);
    if (index >= 0 && index < count) {
        setCameraPosition(index);
    }
}

void LevelHandler::setCameraPosition(int32_t index) {
    PlayerVariables* bus = thePlayerVariables.Get();
    if (bus == nullptr || index < 0 ||
        index >= static_cast<int32_t>(bus->TheCameraViewPoints().size())) {
        return;
    }
    const PlayerVariables::CameraViewPoint& point =
        bus->TheCameraViewPoints()[static_cast<size_t>(index)];
    if (theCamera) {
        theCamera->ChangeCameraViewPoint(point);
    }
    if (DirectionalArrow* arrow = bus->TheDirectionalArrow()) {
        ShowArrowForView(*arrow, point);
    }
    cameraPosition = index;
}

void LevelHandler::HandlePauseEvent(Bus_UI::PauseEvent& e) {
    UtilityFunctions::SetActivityToBool(e.SetPauseToActivity, pause);
    if (theCarController) {
        if (pause) {
            theCarController->Pause();
        } else {
            theCarController->ContinueFromPause();
        }
    }
    if (theCamera) {
        theCamera->SetPause(pause);
    }
}

void LevelHandler::HandleRestartEvent(RestartEvent&) {
    EventSystem::Instance().Raise(
        Bus_UI::RequestSwitchPanelEvent(TypeOfPanel::GAME_SCREEN_CONTROLS, false));
    DestroyCurrentLevel();
    // A new attempt: missions failed in the abandoned one may be won again.
    MissionManager::Instance()->ResetMissionsCompletion();
    StartLevel();
}

void LevelHandler::DestroyCurrentLevel() {
    pause = true;
    if (currentLevel) {
        engine::DestroyImmediate(&currentLevel->gameObject());
    }
    if (theCarController) {
        engine::DestroyImmediate(&theCarController->gameObject());
    }
    for (auto it = passengersInWorld.rbegin(); it != passengersInWorld.rend(); ++it) {
        if (Passenger* passenger = it->Get()) {
            engine::DestroyImmediate(&passenger->gameObject());
        }
    }
    if (theDriver) {
        engine::DestroyImmediate(&theDriver->gameObject());
    }
    ResetVariables();
    pause = false;
}

void LevelHandler::ResetVariables() {
    passengersInWorld.clear();
    passengersOfThisLevelPart.clear();
    currentLevel = nullptr;
    currentLevelPart = nullptr;
    currentDifficulty = nullptr;
    thePlayerVariables = nullptr;
    theCarController = nullptr;
    theDriver = nullptr;
    currentHappinessLevel = nullptr;
    currentHappiness = 0.0f;
    timesParked = 0;
    currentAmountOfPassengers = 0;
    totalAmountOfPassengersTransported = 0;
    totalPenaltyAmount = 0.0f;
    totalAmountOfMistakes = 0;
    totalGoldBonusAmount = 0.0f;
    brakeLevel = 0.0f;
    brakePenaltyReceived = false;
    doorsLessonPending = false;
    currentLevelState = LevelState::None;
    if (thePenaltyRewardHandler) {
        thePenaltyRewardHandler->Reset();
    }
}

void LevelHandler::GoToNextLevel() {
    if (currentLevelIsLastLevel) {
        EventSystem::Instance().Raise(SelectLevelPackEvent(false, 1, true, false));
        GameManager::Instance()->SetForcedStartingPanel(TypeOfPanel::LEVEL_SELECT);
        EventSystem::Instance().Raise(Bus_UI::RequestSwitchSceneEvent(TypeOfScene::MAIN_MENU));
    } else {
        EventSystem::Instance().Raise(
            SelectLevelEvent(1, true, true, TypeOfScene::GAME, TypeOfPanel::NONE));
    }
}
