#include "level/LevelHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "camera/PlayerCamera.h"
#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/RestartEvent.h"
#include "core/events/SelectCameraEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SelectTutorialEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "core/events/ThroughRedLightEvent.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizationManager.h"
#include "customization/DriverCustomization.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "engine/store/StoreBatch.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "level/PenaltyRewardHandler.h"
#include "level/PlayerVariables.h"
#include "ui/ControllsUIHandler.h"
#include "ui/DashboardUIHandler.h"
#include "ui/LevelCompletePanel.h"

using Bus_UI::TypeOfPanel;
using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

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

void LevelHandler::Start() { StartLevel(); }

void LevelHandler::StartLevel() {
    CustomizationManager* customization = CustomizationManager::Instance();
    CarCustomization* car = customization->CurrentCar();
    if (car == nullptr) {
        engine::Log::Error("No Car Controller is selected", &gameObject());
        return;
    }
    engine::GameObject* bus = car->QuickInstantiateCar();
    if (bus == nullptr) {
        engine::Log::Error("No Car Controller is selected", &gameObject());
        return;
    }
    theCarController = bus->GetComponent<CarController>();
    if (theControllsHandler) {
        theControllsHandler->SetGuiControllsForCar(theCarController.Get());
    }
    if (theCarController) {
        theCarController->Initialize();
    }
    thePlayerVariables = bus->GetComponent<PlayerVariables>();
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
    if (theControllsHandler) {
        theControllsHandler->SwitchEnabledStateButton(false);
    }

    if (DriverCustomization* driver = customization->CurrentDriver()) {
        theDriver = driver->InstantiateDriverClass();
        if (theDriver && thePlayerVariables) {
            theDriver->SetMySeat(thePlayerVariables->PlaceForDriverToSit());
            theDriver->SitDown(false);
        }
    }

    GameManager* manager = GameManager::Instance();
    Level* selected = manager->CurrentLevel();
    if (selected != nullptr) {
        totalTimeForLevel = 0.0f;
        currentLevelIsLastLevel = manager->LevelIsLastLevel(selected);
        engine::GameObject* copy = engine::Instantiate(selected->gameObject());
        currentLevel = copy != nullptr ? copy->GetComponent<Level>() : nullptr;
        if (currentLevel) {
            currentDifficulty = currentLevel->MyDifficulty;
            currentHappiness = currentDifficulty != nullptr ? currentDifficulty->StartingHappiness() : 0;
            RecalculateHappinessLevel();
            for (Level::LevelPart& part : currentLevel->TheLevelParts()) {
                if (ParkingSpotTrigger* stop = part.TheParkingSpot.Get()) {
                    stop->theLevelManager = this;
                    stop->theCar = &bus->transform();
                }
                totalTimeForLevel += part.TimeForThisLevelPart;
            }
            LoadNextLevelPhase();
        }
    } else {
        ChangePassengerAmount(0);
        UpdateLevelTimeText(0.0f);
        if (theDashboardHandler) {
            theDashboardHandler->UpdateBusStops(0);
        }
        if (thePlayerVariables && thePlayerVariables->TheDirectionalArrow()) {
            thePlayerVariables->TheDirectionalArrow()->SetTarget(nullptr);
        }
    }

    if (currentLevel) {
        Level::LevelPart* first = currentLevel->GetLevelPart(0);
        if (first != nullptr && first->TheParkingSpot) {
            const engine::Transform& stop = first->TheParkingSpot->transform();
            bus->transform().SetPositionAndRotation(stop.position(), stop.rotation());
            SetTimesParked(timesParked + 1);
        }
    }
    if (theCamera) {
        theCamera->Settle();
    }
    // A one-leg level has already ended here; its result stays on screen.
    if (currentLevelState != LevelState::FinishedLevel) {
        currentLevelState = LevelState::InGame;
    }
}

void LevelHandler::LoadNextLevelPhase() {
    currentLevelPart = currentLevel->GetLevelPart(timesParked);
    for (int i = 0; i < static_cast<int>(currentLevel->TheLevelParts().size()); ++i) {
        if (ParkingSpotTrigger* stop = currentLevel->TheLevelParts()[static_cast<size_t>(i)]
                                           .TheParkingSpot.Get()) {
            UtilityFunctions::ChangeActiveState(&stop->gameObject(), i == timesParked);
        }
    }
    SetPassengersLevelPart();
    PlacePassengersLevelPart();
    if (thePlayerVariables && thePlayerVariables->TheDirectionalArrow() && currentLevelPart) {
        thePlayerVariables->TheDirectionalArrow()->SetTarget(
            currentLevelPart->TheParkingSpot ? &currentLevelPart->TheParkingSpot->transform()
                                             : nullptr);
    }
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBusStops(StopsToGo());
    }
    // The leg's time limit shows at once, also while a pop-up holds the clock.
    if (currentLevelPart != nullptr) {
        UpdateLevelTimeText(currentLevelPart->TimeForThisLevelPart);
    }
}

int32_t LevelHandler::StopsToGo() const {
    return currentLevel ? static_cast<int32_t>(currentLevel->TheLevelParts().size()) - timesParked
                        : 0;
}

void LevelHandler::SetPassengersLevelPart() {
    passengersOfThisLevelPart.clear();
    if (allPossiblePassengers.empty() || currentLevelPart == nullptr) {
        return;
    }
    for (int32_t i = 0; i < currentLevelPart->PassengersAtParkingSpot; ++i) {
        const Passenger* templ = allPossiblePassengers[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(allPossiblePassengers.size())))].Get();
        if (templ == nullptr) {
            continue;
        }
        Passenger* passenger = engine::Instantiate(*templ);
        if (passenger == nullptr) {
            continue;
        }
        passengersInWorld.push_back(passenger);
        passengersOfThisLevelPart.push_back(passenger);
        passenger->SetToIdle();
    }
}

void LevelHandler::PlacePassengersLevelPart() {
    if (currentLevelPart == nullptr || !currentLevelPart->PlaceForPassengersToStandIn) {
        return;
    }
    const engine::Bounds area = currentLevelPart->PlaceForPassengersToStandIn->bounds();
    for (const auto& ref : passengersOfThisLevelPart) {
        Passenger* passenger = ref.Get();
        if (passenger == nullptr) {
            continue;
        }
        glm::vec3 position(engine::Random::Range(area.min().x, area.max().x), area.center.y,
                           engine::Random::Range(area.min().z, area.max().z));
        passenger->transform().SetPosition(position);
        if (currentLevelPart->TheParkingSpot) {
            passenger->transform().LookAt(currentLevelPart->TheParkingSpot->transform().position());
        }
    }
}

void LevelHandler::EnteredBothHitSpots(ParkingSpotTrigger* sender, bool rightDirection) {
    if (currentLevelPart == nullptr || sender != currentLevelPart->TheParkingSpot.Get() ||
        !rightDirection) {
        return;
    }
    if (theControllsHandler) {
        theControllsHandler->SwitchEnabledStateButton(true);
    }
    // The lesson about the doors pauses the game, so it waits until the bus stands: a pop-up
    // that froze a moving bus would hide what the player just did.
    doorsLessonPending = !GameManager::Instance()->HasFinishedTutorial();
}

void LevelHandler::ShowDoorsLessonWhenStanding() {
    if (!doorsLessonPending || !theCarController ||
        theCarController->speed > kStandingSpeed) {
        return;
    }
    doorsLessonPending = false;
    EventSystem::Instance().Raise(
        Bus_UI::RequestSwitchPopUpEvent(Bus_UI::TypeOfPopup::TUTORIAL, false));
    EventSystem::Instance().Raise(Bus_UI::SelectTutorialEvent(3, false, true));
}

void LevelHandler::LeftHitSpots(ParkingSpotTrigger* sender) {
    if (currentLevelPart == nullptr || sender != currentLevelPart->TheParkingSpot.Get() ||
        currentLevelState == LevelState::FinishedLevel) {
        return;
    }
    doorsLessonPending = false;
    currentLevelState = LevelState::InGame;
    if (theControllsHandler) {
        theControllsHandler->SwitchEnabledStateButton(false);
    }
}

void LevelHandler::OnPanelSwitch(Bus_UI::SucceededSwitchPanelEvent& e) {
    PlayerVariables* bus = thePlayerVariables.Get();
    if (e.theTypeOfPanelItWasChangedTo == TypeOfPanel::GAME_SCREEN_PASSENGERS) {
        if (currentLevelState == LevelState::LoadPassengers) {
            return;
        }
        // The stop goes first: switching its areas off reports the bus leaving them, which
        // would otherwise end the boarding that is just starting.
        if (currentLevelPart != nullptr && currentLevelPart->TheParkingSpot) {
            UtilityFunctions::ChangeActiveState(&currentLevelPart->TheParkingSpot->gameObject(),
                                                false);
        }
        currentLevelState = LevelState::LoadPassengers;
        doorsLessonPending = false;
        if (bus != nullptr && bus->DoorAnimation() && bus->OpenAnimation()) {
            bus->DoorAnimation()->Play(bus->OpenAnimation()->name);
        }
        if (theCarController) {
            theCarController->DisableRigidBody();
        }
        if (theCamera && bus != nullptr) {
            theCamera->ChangeCameraViewPoint(bus->LookAtDoorViewPoint());
        }
        // The arrow points at the stop the bus stands in; in the door view it would only cover
        // the passengers.
        if (bus != nullptr && bus->TheDirectionalArrow() && !bus->LookAtDoorViewPoint().ShowArrow) {
            bus->TheDirectionalArrow()->TurnOff();
        }
        AddSeatsToPlayersWithoutSeat(passengersOfThisLevelPart);
        if (bus != nullptr) {
            std::vector<engine::Transform*> nodes;
            for (const auto& node : bus->PathToBus()) {
                if (node) {
                    nodes.push_back(node.Get());
                }
            }
            for (const auto& ref : passengersOfThisLevelPart) {
                if (Passenger* passenger = ref.Get()) {
                    passenger->WalkToBus(nodes);
                }
            }
        }
        return;
    }
    if (currentLevelState != LevelState::LoadPassengers) {
        return;
    }
    currentLevelState = LevelState::InGame;
    if (bus != nullptr && bus->DoorAnimation() && bus->CloseAnimation()) {
        bus->DoorAnimation()->Play(bus->CloseAnimation()->name);
    }
    // Back to the chosen view, with the arrow as that view shows it.
    setCameraPosition(cameraPosition);
    if (theControllsHandler) {
        theControllsHandler->SwitchEnabledStateButton(false);
    }
    if (SetTimesParked(timesParked + 1) && theCarController) {
        theCarController->EnableRigidBody();
    }
}

bool LevelHandler::SetTimesParked(int32_t value) {
    timesParked = value;
    EndCurrentLevelPhase();
    if (!currentLevel || timesParked >= static_cast<int32_t>(currentLevel->TheLevelParts().size())) {
        EndLevel(false);
        return false;
    }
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

void LevelHandler::MakePassengersSitDown() {
    AddSeatsToPlayersWithoutSeat(passengersOfThisLevelPart);
    // Only passengers who exist and found a seat board, and only they pay: a missing template
    // or a full bus must not turn into fares for nobody.
    int32_t boarded = 0;
    for (const auto& ref : passengersOfThisLevelPart) {
        Passenger* passenger = ref.Get();
        if (passenger == nullptr || !passenger->MySeat()) {
            continue;
        }
        passenger->SitDown(false);
        ++boarded;
    }
    ChangePassengerAmount(boarded);
}

void LevelHandler::AddSeatsToPlayersWithoutSeat(const std::vector<engine::Ref<Passenger>>& list) {
    std::vector<Passenger*> seatless;
    for (const auto& ref : list) {
        if (Passenger* passenger = ref.Get(); passenger != nullptr && !passenger->MySeat()) {
            seatless.push_back(passenger);
        }
    }
    if (seatless.empty() || !thePlayerVariables) {
        return;
    }
    std::vector<PlayerVariables::PassengerSeat*> free;
    for (auto& seat : thePlayerVariables->PlacesToSit()) {
        if (seat.Available) {
            free.push_back(&seat);
        }
    }
    while (!free.empty() && !seatless.empty()) {
        size_t s = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
        size_t p = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(seatless.size())));
        free[s]->Available = false;
        seatless[p]->SetMySeat(*free[s]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(s));
        seatless.erase(seatless.begin() + static_cast<std::ptrdiff_t>(p));
    }
}

void LevelHandler::Update() {
    if (pause) {
        return;
    }
    if (currentLevel) {
        for (const auto& ref : passengersInWorld) {
            if (Passenger* passenger = ref.Get()) {
                passenger->AnimatedPersonUpdate();
            }
        }
        if (currentLevelState == LevelState::LoadPassengers) {
            if (theCarController) {
                theCarController->DisableRigidBody();
            }
        } else if (currentLevelState == LevelState::InGame) {
            // A penalty may end (lose) the level; nothing more is evaluated after that.
            UpdateLevelTime();
            if (currentLevelState == LevelState::InGame) {
                UpdateBrake();
            }
            if (currentLevelState == LevelState::InGame) {
                ShowDoorsLessonWhenStanding();
            }
        }
    }
    UpdateKM();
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
        if (point.ShowArrow) {
            arrow->TurnOn();
        } else {
            arrow->TurnOff();
        }
        if (point.ToLookAtPoint) {
            arrow->transform().SetParent(point.ToLookAtPoint.Get(), false);
            arrow->transform().SetLocalPosition(point.ArrowOffset);
        }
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

// Scoring.

void LevelHandler::UpdateLevelTime() {
    if (SaveScore::Instance()->ThePopUpState() != SaveScore::PopUpState::NoPopUp ||
        currentLevelPart == nullptr) {
        return;
    }
    const float before = currentLevelPart->TimeForThisLevelPart;
    const float dt = engine::Time::deltaTime();
    currentLevelPart->TimeForThisLevelPart -= dt;
    totalTimeForLevel -= dt;
    UpdateLevelTimeText(currentLevelPart->TimeForThisLevelPart);
    if (before >= 0.0f && currentLevelPart->TimeForThisLevelPart < 0.0f && currentDifficulty) {
        RewardPlayer(-currentDifficulty->HappinessPenaltyForArrivingTooLate(),
                     -static_cast<float>(currentDifficulty->GoldPenaltyForArrivingTooLate()),
                     "Out of time!");
    }
}

void LevelHandler::UpdateBrake() {
    // Passengers feel a brake only while the bus moves faster than walking pace (1.5 m/s, 4.5 on
    // `speed`, which is m/s x 3): holding the bus still on the brake or the handbrake is no jolt.
    constexpr float kWalkingPace = 4.5f;
    const bool moving = theCarController && theCarController->speed > kWalkingPace;
    const float b = moving ? theCarController->brakeLevel() : 0.0f;
    const float dt = engine::Time::deltaTime();
    if (b > 0.3f && b < 2.0f) {
        brakeLevel += b * dt;
    } else {
        brakeLevel -= dt;
        if (brakeLevel <= 0.0f) {
            brakeLevel = 0.0f;
            brakePenaltyReceived = false;
        }
    }
    if (brakeLevel >= maxBrakeLevel && !brakePenaltyReceived && currentDifficulty) {
        brakePenaltyReceived = true;
        RewardPlayer(-currentDifficulty->HappinessPenaltyForHardBreak(),
                     -static_cast<float>(currentDifficulty->GoldPenaltyForHardBreak()),
                     "Hard Brake!");
    }
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBrakePointer(0.0f, maxBrakeLevel, brakeLevel);
    }
}

void LevelHandler::UpdateKM() {
    if (theDashboardHandler && theCarController) {
        theDashboardHandler->UpdateDashBoardKMPerHour(theCarController->speed);
    }
}

void LevelHandler::HandleThroughLightEvent(ThroughRedLightEvent&) {
    if (currentLevelPart == nullptr || currentDifficulty == nullptr) {
        return;
    }
    RewardPlayer(-currentDifficulty->HappinessPenaltyForRidingThroughRedLight(),
                 -static_cast<float>(currentDifficulty->GoldPenaltyForRidingThroughRedLight()),
                 "Red Light!");
}

void LevelHandler::RewardPlayer(float happinessReward, float goldReward,
                                const std::string& popUpText) {
    if (goldReward < 0.0f) {
        ++totalAmountOfMistakes;
        totalPenaltyAmount += std::fabs(goldReward);
    } else {
        totalGoldBonusAmount += goldReward;
    }
    if (happinessReward < 0.0f) {
        AudioManager::Instance()->PlayAudienceScreamSound();
    }
    currentHappiness += happinessReward;
    if (thePenaltyRewardHandler) {
        thePenaltyRewardHandler->ShowPopUpText(popUpText, static_cast<int32_t>(goldReward));
    }
    UpdateGoldEarned();
    RecalculateHappinessLevel();
    if (goldReward < 0.0f && currentDifficulty != nullptr &&
        totalAmountOfMistakes > currentDifficulty->MaxAmountOfMistakesAllowed() &&
        currentLevelState != LevelState::FinishedLevel && currentLevel) {
        EndLevel(true);
    }
}

void LevelHandler::RecalculateHappinessLevel() {
    if (currentDifficulty == nullptr) {
        return;
    }
    for (const auto& band : currentDifficulty->HappinessLevels()) {
        if (band.HappinessBorder() <= currentHappiness) {
            if (&band != currentHappinessLevel) {
                currentHappinessLevel = &band;
                if (theDashboardHandler) {
                    theDashboardHandler->UpdateHappinessIcon(band);
                }
            }
            return;
        }
    }
}

int32_t LevelHandler::GoldEarned() const {
    const float fares = static_cast<float>(feePerPassenger * totalAmountOfPassengersTransported);
    return static_cast<int32_t>(totalGoldBonusAmount + (fares - totalPenaltyAmount));
}

void LevelHandler::UpdateGoldEarned() {
    if (theDashboardHandler) {
        theDashboardHandler->UpdateGold(GoldEarned());
    }
}

void LevelHandler::ChangePassengerAmount(int32_t increase) {
    if (increase > 0) {
        totalAmountOfPassengersTransported += increase;
    }
    currentAmountOfPassengers += increase;
    UpdateGoldEarned();
    if (theDashboardHandler) {
        theDashboardHandler->UpdatePassengerCounter(currentAmountOfPassengers);
    }
}

void LevelHandler::UpdateLevelTimeText(float time) {
    if (theDashboardHandler) {
        theDashboardHandler->UpdateTimeRemainingCounter(time);
    }
}

void LevelHandler::EndLevel(bool lost) {
    // The result screen stays as it is: no clock, no braking, no stop count behind it.
    currentLevelState = LevelState::FinishedLevel;
    doorsLessonPending = false;
    if (theCarController && theCarController->rigid) {
        theCarController->rigid->isKinematic = true;
    }
    if (lost) {
        // Too many mistakes: nothing is paid, unlocked or saved.
        EventSystem::Instance().Raise(
            Bus_UI::RequestSwitchPanelEvent(TypeOfPanel::GAME_SCREEN_LOSE, false));
        return;
    }
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBusStops(0);
    }
    AudioManager::Instance()->PlayLevelCompleteSound();
    const float m = currentHappinessLevel != nullptr ? currentHappinessLevel->HappinessMultiplier()
                                                     : 1.0f;
    const float fares = static_cast<float>(feePerPassenger * totalAmountOfPassengersTransported);
    const float earned = totalGoldBonusAmount + (m * fares - totalPenaltyAmount);
    // Held to the stored range first: a float beyond it has no int32 value.
    const int32_t gold =
        earned > 0.0f ? static_cast<int32_t>(std::min(
                            static_cast<double>(earned),
                            static_cast<double>(std::numeric_limits<int32_t>::max())))
                      : 0;

    // Progress and pay are one decision: saved together, so a kill cannot keep one of them.
    engine::StoreBatch batch = SaveScore::Instance()->Batch();
    GameManager* manager = GameManager::Instance();
    Level* selected = manager->CurrentLevel();
    bool changed = false;
    if (selected != nullptr) {
        if (gold > selected->Score) {
            selected->Score = gold;
            changed = true;
        }
        if (!currentLevelIsLastLevel) {
            Level* next = manager->GetNextLevel(1);
            if (next != nullptr && !next->Unlocked) {
                next->Unlocked = true;
                changed = true;
            }
        } else if (currentLevel && !currentLevel->Completed) {
            engine::Log::Info("Finished Level Pack " +
                              std::to_string(manager->CurrentLevelPackIndex()));
        }
        if (!selected->Completed) {
            selected->Completed = true;
            SaveScore::Instance()->SaveLevelData();
        } else if (changed) {
            SaveScore::Instance()->SaveLevelData();
        }
    }
    SaveScore::Instance()->AddMoney(gold);
    batch.Commit();
    EventSystem::Instance().Raise(Bus_UI::RequestSwitchPanelEvent(TypeOfPanel::GAME_SCREEN_WIN, false));
    if (theLevelCompletePanel) {
        theLevelCompletePanel->SetLevelCompleteScreen(
            totalAmountOfPassengersTransported, feePerPassenger * totalAmountOfPassengersTransported,
            m, static_cast<int32_t>(totalGoldBonusAmount - totalPenaltyAmount), gold);
    }
}

void LevelHandler::CarIsDamaged(float remainingLife, float) {
    if (remainingLife < 0.0f) {
        EndLevel(false);
    }
}
