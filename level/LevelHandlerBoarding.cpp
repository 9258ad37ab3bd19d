#include "level/LevelHandler.h"

#include "camera/PlayerCamera.h"
#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectTutorialEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "flow/GameManager.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "level/PlayerVariables.h"
#include "ui/ControllsUIHandler.h"

// Boarding: the leg's passengers from waiting at the stop, through the doors, to their seats.

using Bus_UI::TypeOfPanel;
using Quorvane::Events::EventSystem;

namespace {

void PlayDoors(PlayerVariables* bus, bool open) {
    if (bus == nullptr || bus->DoorAnimation() == nullptr) {
        return;
    }
    const std::shared_ptr<engine::AnimationClip>& clip =
        open ? bus->OpenAnimation() : bus->CloseAnimation();
    if (clip) {
        bus->DoorAnimation()->Play(clip->name);
    }
}

std::vector<engine::Transform*> BoardingPath(const PlayerVariables& bus) {
    std::vector<engine::Transform*> nodes;
    for (const auto& node : bus.PathToBus()) {
        if (node) {
            nodes.push_back(node.Get());
        }
    }
    return nodes;
}

std::vector<Passenger*> Seatless(const std::vector<engine::Ref<Passenger>>& list) {
    std::vector<Passenger*> seatless;
    for (const auto& ref : list) {
        if (Passenger* passenger = ref.Get(); passenger != nullptr && !passenger->MySeat()) {
            seatless.push_back(passenger);
        }
    }
    return seatless;
}

std::vector<PlayerVariables::PassengerSeat*> FreeSeats(PlayerVariables& bus) {
    std::vector<PlayerVariables::PassengerSeat*> free;
    for (auto& seat : bus.PlacesToSit()) {
        if (seat.Available) {
            free.push_back(&seat);
        }
    }
    return free;
}

}  // namespace

void LevelHandler::SetPassengersLevelPart() {
    passengersOfThisLevelPart.clear();
    if (allPossiblePassengers.empty() || currentLevelPart == nullptr) {
        return;
    }
    for (int32_t i = 0; i < currentLevelPart->PassengersAtParkingSpot; ++i) {
        const Passenger* templ =
            allPossiblePassengers[static_cast<size_t>(engine::Random::Range(
                                      0, static_cast<int>(allPossiblePassengers.size())))]
                .Get();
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
    if (!doorsLessonPending || !theCarController || theCarController->speed > kStandingSpeed) {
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

// The passengers panel opens the doors; any other panel while they are open closes them (the
// pause panel too: boarding ends as with the close-doors control).
void LevelHandler::OnPanelSwitch(Bus_UI::SucceededSwitchPanelEvent& e) {
    if (e.theTypeOfPanelItWasChangedTo == TypeOfPanel::GAME_SCREEN_PASSENGERS) {
        StartBoarding();
    } else if (currentLevelState == LevelState::LoadPassengers) {
        EndBoarding();
    }
}

void LevelHandler::StartBoarding() {
    if (currentLevelState == LevelState::LoadPassengers) {
        return;
    }
    // The stop goes first: switching its areas off reports the bus leaving them, which would
    // otherwise end the boarding that is just starting.
    if (currentLevelPart != nullptr && currentLevelPart->TheParkingSpot) {
        UtilityFunctions::ChangeActiveState(&currentLevelPart->TheParkingSpot->gameObject(), false);
    }
    currentLevelState = LevelState::LoadPassengers;
    doorsLessonPending = false;
    PlayDoors(thePlayerVariables.Get(), true);
    if (theCarController) {
        theCarController->DisableRigidBody();
    }
    LookAtTheDoors();
    AddSeatsToPlayersWithoutSeat(passengersOfThisLevelPart);
    SendPassengersToBus();
}

void LevelHandler::EndBoarding() {
    currentLevelState = LevelState::InGame;
    PlayDoors(thePlayerVariables.Get(), false);
    // Back to the chosen view, with the arrow as that view shows it.
    setCameraPosition(cameraPosition);
    if (theControllsHandler) {
        theControllsHandler->SwitchEnabledStateButton(false);
    }
    if (SetTimesParked(timesParked + 1) && theCarController) {
        theCarController->EnableRigidBody();
    }
}

void LevelHandler::LookAtTheDoors() {
    PlayerVariables* bus = thePlayerVariables.Get();
    if (bus == nullptr) {
        return;
    }
    if (theCamera) {
        theCamera->ChangeCameraViewPoint(bus->LookAtDoorViewPoint());
    }
    // The arrow points at the stop the bus stands in; in the door view it would only cover the
    // passengers.
    if (bus->TheDirectionalArrow() && !bus->LookAtDoorViewPoint().ShowArrow) {
        bus->TheDirectionalArrow()->TurnOff();
    }
}

void LevelHandler::SendPassengersToBus() {
    if (!thePlayerVariables) {
        return;
    }
    const std::vector<engine::Transform*> nodes = BoardingPath(*thePlayerVariables);
    for (const auto& ref : passengersOfThisLevelPart) {
        if (Passenger* passenger = ref.Get()) {
            passenger->WalkToBus(nodes);
        }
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
    std::vector<Passenger*> seatless = Seatless(list);
    if (seatless.empty() || !thePlayerVariables) {
        return;
    }
    std::vector<PlayerVariables::PassengerSeat*> free = FreeSeats(*thePlayerVariables);
    while (!free.empty() && !seatless.empty()) {
        size_t s = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
        size_t p = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(seatless.size())));
        free[s]->Available = false;
        seatless[p]->SetMySeat(*free[s]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(s));
        seatless.erase(seatless.begin() + static_cast<std::ptrdiff_t>(p));
    }
}
