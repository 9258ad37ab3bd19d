#include "ui/buttons/OverrideButton.h"

#include "audio/AudioManager.h"

namespace Bus_UI {

OverrideButton::OverrideButton(const OverrideButton& other)
    : engine::Component(other), theButton(other.theButton) {}

void OverrideButton::OnEnable() {
    engine::Button* button = theButton ? theButton.Get() : GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    registration = nextRegistration++;
    // A Ref, not `this`: when a live hierarchy is cloned, the copied listener then points at the
    // clone, which ignores it because the registration number is not its own.
    engine::Ref<OverrideButton> self(this);
    const int mine = registration;
    listenerId = button->onClick.AddListener([self, mine] {
        if (self && self->registration == mine) {
            self->ButtonClick();
        }
    });
    registeredButton = button;
}

void OverrideButton::OnDisable() {
    if (registeredButton && listenerId != 0) {
        registeredButton->onClick.RemoveListener(listenerId);
    }
    registeredButton.Reset();
    listenerId = 0;
    registration = 0;
}

void OverrideButton::ButtonClick() {
    AudioManager::Instance()->PlayClickSound();
}

}  // namespace Bus_UI
