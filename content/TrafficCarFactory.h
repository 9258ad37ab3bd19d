#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace Traffic {
class TrafficClass;
}

// The cars of the streets, built from simple shapes in the template store: a saloon, a
// hatchback, a van and a taxi, each with its own size, shape and paint, windows, lights and
// wheels, and the traffic component that drives it along the car lines.
class TrafficCarFactory {
public:
    // Builds the templates; call once the template store may be filled (after a shutdown, again).
    void Build();

    const std::vector<engine::Ref<Traffic::TrafficClass>>& Cars() const { return cars_; }

    // Cruising speed on the car lines, scene units per second (about 32 km/h).
    static constexpr float kSpeed = 9.0f;
    static constexpr float kRotationSpeed = 5.0f;

private:
    std::vector<engine::Ref<Traffic::TrafficClass>> cars_;
};
