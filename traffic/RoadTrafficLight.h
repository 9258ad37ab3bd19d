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
    // As any light, then tells a traffic car (on the collider's object or above it) that it is
    // inside this light's volume, or no longer.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Traffic
