#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

HoldButton::~HoldButton() {
    UiSystem::Unregister(*this);
}

void HoldButton::Step(float seconds) {
    const float change = sensitivity * std::max(seconds, 0.0f);
    input_ = std::clamp(pressed() ? input_ + change : input_ - change, 0.0f, 1.0f);
}

void HoldButton::Update() {
    Step(Time::deltaTime());
}

void HoldButton::OnEnable() {
    UiSystem::Register(*this);
}

void HoldButton::OnDisable() {
    UiSystem::Unregister(*this);
    pressed_ = false;
    pointerHeld_ = false;
    input_ = 0.0f;
}

void HoldButton::OnDestroy() {
    UiSystem::Unregister(*this);
}

}  // namespace engine
