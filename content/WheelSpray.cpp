#include "content/WheelSpray.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "level/CarController.h"

float WheelSpray::DensityAt(float speed) {
    const float moving = std::abs(speed);
    return std::clamp((moving - kDrySpeed) / (kFullSpeed - kDrySpeed), 0.0f, 1.0f);
}

void WheelSpray::Update() {
    engine::ParticleSystem* system = spray.Get();
    if (system == nullptr) {
        return;
    }
    const float speed = car ? car->speed : 0.0f;
    system->density = DensityAt(speed);
    // Thrown back and up off the tyres; `speed` is three times metres per second.
    const engine::Transform* bus = transform().parent();
    const glm::vec3 back = bus != nullptr ? -bus->forward() : glm::vec3(0.0f, 0.0f, -1.0f);
    system->velocity = back * (std::abs(speed) / 3.0f * 0.15f) + glm::vec3(0.0f, 0.9f, 0.0f);
}
