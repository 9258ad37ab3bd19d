#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace Traffic {
class TrafficTrain;
class TrafficTrainCart;
}  // namespace Traffic

// The railway's train, built from simple shapes in the template store: a locomotive with its cab
// and a coach and a goods wagon for carts, each on two bogies with their wheels, the locomotive
// drawing two to four carts along the train line. Each vehicle's plain parts are one mesh; the
// headlamps and the coaches' windows glow at night.
class TrainFactory {
public:
    // Builds the templates; call once the template store may be filled (after a shutdown, again).
    void Build();

    const engine::Ref<Traffic::TrafficTrain>& Locomotive() const { return locomotive_; }
    const std::vector<engine::Ref<Traffic::TrafficTrainCart>>& Carts() const { return carts_; }

    // About 50 km/h through the district.
    static constexpr float kSpeed = 14.0f;
    // Top of the rails above the line's points, where the wheels stand.
    static constexpr float kRailTop = 0.26f;
    static constexpr int kMinCarts = 2;
    static constexpr int kMaxCarts = 5;  // excluded

private:
    engine::Ref<Traffic::TrafficTrain> locomotive_;
    std::vector<engine::Ref<Traffic::TrafficTrainCart>> carts_;
};
