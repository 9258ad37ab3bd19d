#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace Traffic {
class TrafficClass;
}

// The cars of the streets in the template store: a saloon, a hatchback, a van and a taxi, each
// with its own size, shape and paint (see CarModel), a kinematic body on the cars' layer, and the
// traffic car that drives it along the car lines and sounds its horn.
class TrafficCarFactory {
public:
    // Builds the templates; call once the template store may be filled (after a shutdown, again).
    void Build();

    const std::vector<engine::Ref<Traffic::TrafficClass>>& Cars() const { return cars_; }

    // Cruising speed on the car lines, scene units per second (about 32 km/h).
    static constexpr float kSpeed = 9.0f;
    static constexpr float kRotationSpeed = 5.0f;
    // The collision layer of traffic cars: one of the two that cars' obstacle rays look for, so
    // a car halts behind another.
    static constexpr int kCarLayer = 9;

private:
    std::vector<engine::Ref<Traffic::TrafficClass>> cars_;
};
