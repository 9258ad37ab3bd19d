/*
 * Shows a light's state on its lamps and, as colliders cross its volume, lets the base class count
 * and judge them before the traffic car concerned is told.
 */
#include "traffic/RoadTrafficLight.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Traffic {

namespace {
void Light(const std::vector<engine::Ref<engine::MeshRenderer>>& lamps, bool on) {
    for (const engine::Ref<engine::MeshRenderer>& lamp : lamps) {
        if (lamp) {
            lamp->SetEnabled(on);
        }
    }
}
}  // namespace

// Both lists are set on each call, so the lamps match passable whatever they showed before.
void RoadTrafficLight::SwitchLights() {
    Light(greenLights, passable);
    Light(redLights, !passable);
}

void RoadTrafficLight::OnTriggerEnter(engine::Collider& other) {
    TrafficLight::OnTriggerEnter(other);
    TellCarEntered(other);
}

void RoadTrafficLight::OnTriggerExit(engine::Collider& other) {
    TrafficLight::OnTriggerExit(other);
    TellCarLeft(other);
}

}  // namespace Traffic
