#pragma once

#include "core/TypeOfCustomization.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Chooses the customisation category the garage shows.
class SelectTypeOfCustomizationButton
    : public engine::ComponentBase<SelectTypeOfCustomizationButton, OverrideButton> {
public:
    TypeOfCustomization theTypeOfCustomizationToSelect = TypeOfCustomization::None;

    void ButtonClick() override;
};

}  // namespace Bus_UI
