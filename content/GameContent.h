#pragma once

#include <string>
#include <vector>

#include "content/BusFactory.h"
#include "content/GridLayout.h"
#include "content/LevelCatalog.h"
#include "content/MissionCatalog.h"
#include "content/TrafficCarFactory.h"
#include "content/TrainFactory.h"
#include "engine/object/Ref.h"

class Passenger;
namespace Traffic {
class TrafficClass;
}

// Everything authored the scenes are built from: levels and the district, buses and drivers,
// the passengers and the street traffic. Loaded once at start-up and kept for the life of the
// program.
class GameContent {
public:
    // Reads the data and builds the templates; false with `error` set when the data is broken,
    // including a level whose passengers would not all find a seat in the smallest bus.
    bool Load(const std::string& folder, std::string& error);

    const LevelCatalog& Levels() const { return levels_; }
    // The street grid every scene with streets is built on.
    const GridLayout& Grid() const { return levels_.City().grid; }
    const BusFactory& Buses() const { return buses_; }
    const MissionCatalog& Missions() const { return missions_; }
    const std::vector<engine::Ref<Passenger>>& PassengerTemplates() const { return passengers_; }
    // The car and pedestrian templates of the street traffic.
    const std::vector<engine::Ref<Traffic::TrafficClass>>& CarTemplates() const {
        return cars_.Cars();
    }
    const std::vector<engine::Ref<Traffic::TrafficClass>>& PedestrianTemplates() const {
        return pedestrians_;
    }
    // The railway's locomotive and carts.
    const TrainFactory& Trains() const { return trains_; }

private:
    bool CheckSeats(std::string& error) const;

    LevelCatalog levels_;
    MissionCatalog missions_;
    BusFactory buses_;
    std::vector<engine::Ref<Passenger>> passengers_;
    TrafficCarFactory cars_;
    std::vector<engine::Ref<Traffic::TrafficClass>> pedestrians_;
    TrainFactory trains_;
};
