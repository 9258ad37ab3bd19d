#include "traffic/RoadTrafficLight.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/TrafficCar.h"

namespace Traffic {

namespace {
void Light(const std::vector<engine::Ref<engine::MeshRenderer>>& lamps, bool on) {
    for (const engine::Ref<engine::MeshRenderer>& lamp : lamps) {
        if (lamp) {
            lamp->SetEnabled(on);
        }
    }
}

TrafficCar* CarOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<TrafficCar>();
}
}  // namespace

void RoadTrafficLight::SwitchLights() {
    Light(greenLights, passable);
    Light(redLights, !passable);
}

void RoadTrafficLight::OnTriggerEnter(engine::Collider& other) {
    TrafficLight::OnTriggerEnter(other);
    if (TrafficCar* car = CarOf(other)) {
        car->EnteredTrafficLight(this);
    }
}

void RoadTrafficLight::OnTriggerExit(engine::Collider& other) {
    TrafficLight::OnTriggerExit(other);
    if (TrafficCar* car = CarOf(other)) {
        car->LeftTrafficLight(this);
    }
}

}  // namespace Traffic
