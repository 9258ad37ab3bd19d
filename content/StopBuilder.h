#pragma once

#include "content/CityLayout.h"

class ParkingSpotTrigger;
namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

// A bus stop: the bay in the right lane with its two trigger areas (front and rear half of the
// bus), the waiting area on the pavement, a sign with the stop's name and a shelter.
class StopBuilder {
public:
    struct Built {
        ParkingSpotTrigger* stop = nullptr;
        engine::BoxCollider* waitingArea = nullptr;
    };

    // Builds the stop under `parent` (a level template), at the authored place and heading.
    static Built Build(engine::GameObject& parent, const CityLayout& city,
                       const CityLayout::Stop& stop);
};
