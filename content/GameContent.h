#pragma once

#include <string>
#include <vector>

#include "content/BusFactory.h"
#include "content/GridLayout.h"
#include "content/LevelCatalog.h"
#include "engine/object/Ref.h"

class Passenger;

// Everything authored the scenes are built from: levels and the district, buses and drivers,
// the passengers. Loaded once at start-up and kept for the life of the program.
class GameContent {
public:
    // Reads the data and builds the templates; false with `error` set when the data is broken,
    // including a level whose passengers would not all find a seat in the smallest bus.
    bool Load(const std::string& folder, std::string& error);

    const LevelCatalog& Levels() const { return levels_; }
    // The street-grid district of the traffic test scene.
    const GridLayout& Grid() const { return grid_; }
    const BusFactory& Buses() const { return buses_; }
    const std::vector<engine::Ref<Passenger>>& PassengerTemplates() const { return passengers_; }

private:
    bool CheckSeats(std::string& error) const;

    LevelCatalog levels_;
    GridLayout grid_;
    BusFactory buses_;
    std::vector<engine::Ref<Passenger>> passengers_;
};
