#pragma once

#include <string>
#include <vector>

#include "content/BusFactory.h"
#include "content/LevelCatalog.h"
#include "engine/object/Ref.h"

class Passenger;

// Everything authored the scenes are built from: levels and the district, buses and drivers,
// the passengers. Loaded once at start-up and kept for the life of the program.
class GameContent {
public:
    bool Load(const std::string& folder, std::string& error);

    const LevelCatalog& Levels() const { return levels_; }
    const BusFactory& Buses() const { return buses_; }
    const std::vector<engine::Ref<Passenger>>& PassengerTemplates() const { return passengers_; }

private:
    LevelCatalog levels_;
    BusFactory buses_;
    std::vector<engine::Ref<Passenger>> passengers_;
};
