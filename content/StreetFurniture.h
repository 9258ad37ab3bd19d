#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/FurnitureKit.h"
#include "content/GridLayout.h"

namespace engine {
class GameObject;
}

// What stands along the district's kerbs and where: lamps about every 25 m with trees between
// them on the kerb side of the pavement, benches and bins by them on the far side of the people
// walking, and a few signs and bollards where they mean something (the car park, the plaza, the
// depot's turning loop). Every run keeps clear of the junctions (their corners, crossings and
// lights), of the railway's crossing and of the stops' bays and shelters.
class StreetFurniture {
public:
    enum class Kind { Lamp, Tree, Bench, Bin, Bollard, Sign };

    struct Item {
        Kind kind = Kind::Lamp;
        glm::vec3 position{0.0f};  // foot, on the pavement
        float yaw = 0.0f;          // +Z (a lamp's arm, a bench's seat, a sign's face) turned by it
        int variant = 0;           // a tree's shape and leaves
        FurnitureKit::Sign sign = FurnitureKit::Sign::Parking;
    };

    static constexpr float kLampSpacing = 25.0f;
    // From a junction's centre along each street, past the crossing and the lights' posts.
    static constexpr float kJunctionClearance = 13.0f;
    // Along the street from a stop's centre: its bay, pole and shelter.
    static constexpr float kStopClearance = 11.0f;
    // Along the depot street from the track: the signals and barriers.
    static constexpr float kTrackClearance = 10.0f;
    // From the kerb into the pavement: posts and trunks stand here.
    static constexpr float kKerbSide = 0.55f;

    // `stops` are where buses stand at stops (in the kerb lane).
    static std::vector<Item> Plan(const GridLayout& grid, const std::vector<glm::vec3>& stops);
    static void Build(engine::GameObject& parent, const std::vector<Item>& items,
                      const FurnitureKit& kit);
    // How far an item reaches round its foot at walking height.
    static float Reach(Kind kind);
};
