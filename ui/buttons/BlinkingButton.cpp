#include "ui/buttons/BlinkingButton.h"

#include "engine/time/Time.h"

namespace Bus_UI {

void BlinkingButton::OnEnable() {
    // Deliberately not the base's OnEnable: a blinking button registers no click listener.
    if (!initialized) {
        Initialize();
    }
    TurnBlinkingOn();
}

void BlinkingButton::OnDisable() {
    TurnBlinkingOff();
}

void BlinkingButton::Update() {
    if (!blinking || timeTillBlink <= 0.0f) {
        return;
    }
    timeTillBlink -= engine::Time::deltaTime();
    if (timeTillBlink <= 0.0f) {
        timeTillBlink = baseTimeTillBlink;
        buttonOn = !buttonOn;
        ChangeButton();
    }
}

void BlinkingButton::Initialize() {
    initialized = true;
    baseTimeTillBlink = timeTillBlink;
    buttonOn = false;
    ChangeButton();
}

void BlinkingButton::TurnBlinkingOn() {
    blinking = true;
    timeTillBlink = baseTimeTillBlink;
}

void BlinkingButton::TurnBlinkingOff() {
    blinking = false;
}

void BlinkingButton::ChangeButton() {
    const glm::vec4 colour = (buttonOn ? colorOn : colorOff).ToVec4();
    for (const auto& image : buttonImages) {
        if (image) {
            image->color = colour;
        }
    }
}

void BlinkingButton::ButtonClick() {
    // Silent: no click sound.
    TurnBlinkingOff();
}

}  // namespace Bus_UI
