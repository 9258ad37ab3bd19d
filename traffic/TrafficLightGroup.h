#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Traffic {

class TrafficLight;

// Lights that turn green or red together, and the groups that must be red while they are green.
class TrafficLightGroup : public engine::ComponentBase<TrafficLightGroup> {
public:
    std::vector<engine::Ref<TrafficLight>> theTrafficLightsOfThisGroup;
    std::vector<engine::Ref<TrafficLightGroup>> cancelsOutTheseTrafficGroups;
    bool Passable = true;  // green; the authored value is the state until the handler decides

    const std::vector<engine::Ref<TrafficLight>>& TheTrafficLightsOfThisGroup() const {
        return theTrafficLightsOfThisGroup;
    }
    const std::vector<engine::Ref<TrafficLightGroup>>& CancelsOutTheseTrafficGroups() const {
        return cancelsOutTheseTrafficGroups;
    }
};

}  // namespace Traffic
