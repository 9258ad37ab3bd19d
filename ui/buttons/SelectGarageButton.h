#pragma once

#include "ui/buttons/SelectIdButton.h"

namespace Bus_UI {

// Moves the garage's selection within the shown category.
class SelectGarageButton : public engine::ComponentBase<SelectGarageButton, SelectIdButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
