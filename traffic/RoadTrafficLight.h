#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "traffic/TrafficLight.h"

namespace engine {
class MeshRenderer;
}

namespace Traffic {

// The ordinary street light: its green lamps shine while it is passable, its red ones while not.
class RoadTrafficLight : public engine::ComponentBase<RoadTrafficLight, TrafficLight> {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> greenLights;
    std::vector<engine::Ref<engine::MeshRenderer>> redLights;

    // Missing lamps are skipped.
    void SwitchLights() override;
};

}  // namespace Traffic
