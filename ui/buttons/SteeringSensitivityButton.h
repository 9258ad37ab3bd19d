#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "level/SteeringInput.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Steps the steering sensitivity by `step` percent when clicked, stopping at the ends of the
// setting's range, stores it at once and shows it on `valueText` (which the buttons stepping up
// and down share).
class SteeringSensitivityButton
    : public engine::ComponentBase<SteeringSensitivityButton, OverrideButton> {
public:
    int32_t step = SteeringInput::kSensitivityStep;
    engine::Ref<engine::Text> valueText;

    static std::string Caption(int32_t percent);

    // Shows the stored setting.
    void Start() override;
    void ButtonClick() override;
    void Show();
};

}  // namespace Bus_UI
