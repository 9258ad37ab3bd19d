#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// A button whose images blink between two colours to draw the eye while it is showing. It is not
// registered with its engine button: its ButtonClick, which stops the blinking silently, runs
// only where a scene binds it.
class BlinkingButton : public engine::ComponentBase<BlinkingButton, OverrideButton> {
public:
    std::vector<engine::Ref<engine::Image>> buttonImages;
    engine::Color colorOn = engine::Color::White;
    engine::Color colorOff = engine::Color::Gray;
    // Seconds of each colour (half the period); counts down while blinking.
    float timeTillBlink = 0.5f;

    bool ButtonOn() const { return buttonOn; }
    bool Blinking() const { return blinking; }
    bool Initialized() const { return initialized; }

    // Starts blinking afresh; replaces the base button's registration.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The first-activation set-up: remembers the half period and shows the off colour.
    void Initialize();
    void TurnBlinkingOn();
    void TurnBlinkingOff();
    // Gives every image the colour of the current state.
    void ChangeButton();
    void ButtonClick() override;

private:
    bool buttonOn = false;
    float baseTimeTillBlink = 0.5f;
    bool initialized = false;
    bool blinking = false;
};

}  // namespace Bus_UI
