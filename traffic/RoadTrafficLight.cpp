#include "traffic/RoadTrafficLight.h"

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

void RoadTrafficLight::SwitchLights() {
    Light(greenLights, passable);
    Light(redLights, !passable);
}

}  // namespace Traffic
