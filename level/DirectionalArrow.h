#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

// The arrow on the bus that points at the next stop. Its model keeps the orientation it was
// authored with relative to the direction it points in.
class DirectionalArrow : public engine::ComponentBase<DirectionalArrow> {
public:
    engine::Ref<engine::Transform> target;
    // The arrow's own local rotation, remembered when it is created.
    glm::vec3 eulerAngles{0.0f};

    // No target hides the arrow; a target shows it.
    void SetTarget(engine::Transform* value);
    // Shows or hides the model and starts or stops the pointing.
    void TurnOn();
    void TurnOff();

    void Awake() override;
    void FixedUpdate() override;

private:
    void SetShown(bool shown);
};
