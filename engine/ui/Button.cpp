#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace engine {

Button::~Button() {
    UiSystem::Unregister(*this);
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnEnable() {
    UiSystem::Register(*this);
}

void Button::OnDisable() {
    UiSystem::Unregister(*this);
}

void Button::OnDestroy() {
    UiSystem::Unregister(*this);
}

}  // namespace engine
