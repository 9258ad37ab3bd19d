#pragma once

#include <vector>

#include "content/GridLayout.h"
#include "engine/object/Ref.h"

namespace engine {
class Scene;
}
namespace Traffic {
class RoadTrafficLight;
class TrafficLightGroup;
class TrafficLightHandler;
}  // namespace Traffic

// The traffic lights of a grid district, generated from its layout: at every junction of three
// or four arms a light on each approach, watching the incoming lanes just before the stop line,
// with its lamps on a post at the kerb; each approach in a group of its own that conflicts with
// every other approach of its junction; and one handler for them all.
class GridTrafficLights {
public:
    // How far a light's volume reaches back along the lanes from its border. Short, so a car
    // notices a red light about five metres before the border and, braking at the rate the
    // distance gives it, comes to rest just before it.
    static constexpr float kVolumeLength = 3.0f;
    // From the stop line back to the border, where a stopped car's middle is: room for the
    // longest car's nose.
    static constexpr float kBorderSetback = 2.6f;
    // Seconds a junction's switch holds before the next: long enough for the bus, starting at a
    // fresh green, to turn through the junction before a crossing arm's cars are let go.
    static constexpr float kSwitchInterval = 15.0f;

    struct Approach {
        int i = 0;
        int j = 0;
        GridLayout::Arm arm = GridLayout::Arm::North;  // the arm the cars come in by
        engine::Ref<Traffic::RoadTrafficLight> light;
    };
    struct Lights {
        engine::Ref<Traffic::TrafficLightHandler> handler;
        std::vector<Approach> approaches;
    };

    // A corner of two arms is a bend, not a junction: nothing crosses there.
    static bool IsJunction(const GridLayout& layout, int i, int j);
    // Distance of the border from the junction's centre.
    static float BorderDistance(const GridLayout& layout) {
        return layout.StopLine() + kBorderSetback;
    }

    static Lights Build(engine::Scene& scene, const GridLayout& layout);
};
