#include "level/DirectionalArrow.h"

#include "core/UtilityFunctions.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"

void DirectionalArrow::SetTarget(engine::Transform* value) {
    target = value;
    if (value == nullptr) {
        TurnOff();
    } else {
        TurnOn();
    }
}

void DirectionalArrow::TurnOn() {
    SetShown(true);
}

void DirectionalArrow::TurnOff() {
    SetShown(false);
}

void DirectionalArrow::SetShown(bool shown) {
    if (auto* model = GetComponent<engine::MeshRenderer>()) {
        model->SetEnabled(shown);
    }
    SetEnabled(shown);
}

void DirectionalArrow::Awake() {
    // The menus show the bus without a route, so nothing to point at there.
    if (!UtilityFunctions::IsInGame()) {
        TurnOff();
        return;
    }
    eulerAngles = transform().localEulerAngles();
}

void DirectionalArrow::FixedUpdate() {
    if (!target) {
        return;
    }
    engine::Transform& own = transform();
    own.LookAt(target->position());
    own.Rotate(eulerAngles, engine::Space::Self);
}
