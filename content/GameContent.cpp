#include "content/GameContent.h"

#include <algorithm>
#include <limits>

#include "content/PeopleFactory.h"
#include "customization/CarCustomization.h"
#include "engine/object/GameObject.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/Passenger.h"
#include "level/PlayerVariables.h"
#include "traffic/TrafficClass.h"

namespace {

int32_t FreeSeats(const CarCustomization& bus) {
    const CarController* controller = bus.CarPrefab().Get();
    const PlayerVariables* variables =
        controller != nullptr ? controller->GetComponent<PlayerVariables>() : nullptr;
    if (variables == nullptr) {
        return 0;
    }
    return static_cast<int32_t>(
        std::count_if(variables->PlacesToSit().begin(), variables->PlacesToSit().end(),
                      [](const PlayerVariables::PassengerSeat& seat) { return seat.Available; }));
}

struct SmallestBus {
    int32_t seats = std::numeric_limits<int32_t>::max();
    std::string name;  // empty when there is no bus
};

SmallestBus FindSmallestBus(const BusFactory& buses) {
    SmallestBus smallest;
    for (const CarCustomization* bus : buses.Buses()) {
        if (bus == nullptr) {
            continue;
        }
        if (const int32_t free = FreeSeats(*bus); free < smallest.seats) {
            smallest.seats = free;
            smallest.name = bus->NameOfTheCar();
        }
    }
    return smallest;
}

// Everyone who boards during the level.
int64_t Riders(const Level& level) {
    int64_t riders = 0;
    for (const Level::LevelPart& part : level.TheLevelParts()) {
        riders += std::max(0, part.PassengersAtParkingSpot);
    }
    return riders;
}

}  // namespace

bool GameContent::Load(const std::string& folder, std::string& error) {
    if (!levels_.Load(folder, error) || !missions_.Load(folder, error)) {
        return false;
    }
    buses_.Build();
    passengers_ = PeopleFactory::PassengerTemplates();
    cars_.Build();
    pedestrians_ = PeopleFactory::PedestrianTemplates();
    trains_.Build();
    return CheckSeats(error);
}

bool GameContent::CheckSeats(std::string& error) const {
    // Passengers never leave, so a level's riders must all fit the smallest bus a player may
    // drive it with; a passenger without a seat could not board.
    const SmallestBus smallest = FindSmallestBus(buses_);
    if (smallest.name.empty()) {
        return true;
    }
    for (const LevelPack* pack : levels_.Packs()) {
        for (const auto& ref : pack->LevelsOfThisPack()) {
            const Level* level = ref.Get();
            if (level == nullptr) {
                continue;
            }
            if (const int64_t riders = Riders(*level); riders > smallest.seats) {
                error = "packs.json: level \"" + levels_.LevelName(level) + "\" of pack \"" +
                        pack->NameOfPack() + "\" carries " + std::to_string(riders) +
                        " passengers, but the bus \"" + smallest.name + "\" has only " +
                        std::to_string(smallest.seats) + " seats";
                return false;
            }
        }
    }
    return true;
}
