#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/GridLayout.h"

// The district the levels are played in: the street grid of grid.json and the stops of city.json,
// each standing in the kerb lane of one of the grid's streets.
class CityLayout {
public:
    struct Stop {
        std::string name;
        glm::vec3 position{0.0f};  // where the bus stands, in the kerb lane
        float heading = 0.0f;      // degrees; 0 looks along +Z
        // The district of the block nearest the kerb it stands at (an index into the grid's
        // districts), or -1 where that block lies in none.
        int district = -1;
    };

    GridLayout grid;
    std::vector<Stop> stops;

    // Reads grid.json and city.json from `folder`; on failure `error` names the file, the entry
    // and the fault, and the layout keeps its previous values.
    bool Load(const std::string& folder, std::string& error);
    const Stop* FindStop(const std::string& name) const;
    // The name of a stop's district; empty for none.
    const std::string& DistrictName(const Stop& stop) const;

    // From a stop's centre line to the kerb on its right.
    float KerbDistance() const { return grid.Half() - grid.LaneOffset(0); }
    // How far along a street a stop's centre must stay from the junction it leaves and the next
    // one: its bay clear of the crossings and of the lights' volumes.
    static float JunctionClearance(const GridLayout& grid);
    // And from the railway, clear of the crossing's lights.
    static constexpr float kTrackClearance = 17.0f;
};
