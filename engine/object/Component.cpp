#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/RoutineRunner.h"
#include "engine/object/Transform.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::FixedUpdate() {
    Lifecycle::HookUnused(*this, Lifecycle::Hook::FixedUpdate);
}

void Component::Update() {
    Lifecycle::HookUnused(*this, Lifecycle::Hook::Update);
}

void Component::LateUpdate() {
    Lifecycle::HookUnused(*this, Lifecycle::Hook::LateUpdate);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (gameObject_ != nullptr) {
        Lifecycle::ComponentEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

std::string Component::DebugName() const {
    return gameObject_ != nullptr ? gameObject_->name : std::string("Component");
}

void Component::StartRoutine(Routine routine) {
    RoutineRunner::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    RoutineRunner::StopOwner(Id());
}

}  // namespace engine
