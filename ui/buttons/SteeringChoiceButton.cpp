#include "ui/buttons/SteeringChoiceButton.h"

#include "flow/SaveScore.h"

namespace Bus_UI {

const char* SteeringChoiceButton::Caption(SteeringControl control) {
    switch (control) {
        case SteeringControl::Wheel:
            return "Steering: Wheel";
        case SteeringControl::Stick:
            return "Steering: Controller";
        case SteeringControl::Arrows:
            break;
    }
    return "Steering: Arrows";
}

const char* SteeringChoiceButton::Hint(SteeringControl control) {
    switch (control) {
        case SteeringControl::Wheel:
            return "Drag the wheel on screen round its middle. Keys steer too.";
        case SteeringControl::Stick:
            return "Left stick, as far as you push it. Keys and arrows steer too.";
        case SteeringControl::Arrows:
            break;
    }
    return "Hold the arrows on screen. Keys and the pad steer too.";
}

SteeringControl SteeringChoiceButton::Next(SteeringControl control) {
    const int32_t now = static_cast<int32_t>(control);
    if (!IsSteeringControl(now)) {
        return SteeringControl::Arrows;
    }
    return static_cast<SteeringControl>((now + 1) % kSteeringControls);
}

void SteeringChoiceButton::Start() {
    Show();
}

void SteeringChoiceButton::ButtonClick() {
    OverrideButton::ButtonClick();
    SaveScore* save = SaveScore::Instance();
    save->SetSteeringControl(Next(save->TheSteeringControl()));
    Show();
}

void SteeringChoiceButton::Show() {
    const SteeringControl control = SaveScore::Instance()->TheSteeringControl();
    if (buttonText) {
        buttonText->text = Caption(control);
    }
    if (hintText) {
        hintText->text = Hint(control);
    }
}

}  // namespace Bus_UI
