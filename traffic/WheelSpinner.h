#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace Traffic {

// Rolls a car's wheels by how far the car went along its nose since the last frame, read from
// its transform: traffic cars move by their transform, not by physics, so there is no wheel speed
// to ask for. Each wheel turns about its own X axis (the axle) by distance / radius. A jump
// further than a car drives in a frame (a pooled car put back on the road) turns nothing.
class WheelSpinner : public engine::ComponentBase<WheelSpinner> {
public:
    // Longer than any frame's drive, shorter than the hop of a car taken back into the pool.
    static constexpr float kMaxStep = 5.0f;

    std::vector<engine::Ref<engine::Transform>> wheels;
    float radius = 0.33f;

    // Degrees the wheels have turned, in [0, 360).
    float angle() const { return angle_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec3 last_{0.0f};
    float angle_ = 0.0f;
    bool placed_ = false;
};

}  // namespace Traffic
