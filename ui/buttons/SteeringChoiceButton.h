#pragma once

#include "core/SteeringControl.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Shows how the player steers and, clicked, moves on to the next choice (arrows, wheel,
// controller, then the arrows again), stored at once.
class SteeringChoiceButton : public engine::ComponentBase<SteeringChoiceButton, OverrideButton> {
public:
    engine::Ref<engine::Text> buttonText;
    // A line on what the choice does; optional.
    engine::Ref<engine::Text> hintText;

    static const char* Caption(SteeringControl control);
    static const char* Hint(SteeringControl control);
    // The choice after `control`; the arrows after anything that is no choice.
    static SteeringControl Next(SteeringControl control);

    // Shows the stored choice.
    void Start() override;
    void ButtonClick() override;
    void Show();
};

}  // namespace Bus_UI
