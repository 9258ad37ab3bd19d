#pragma once

#include "ui/buttons/SelectIdButton.h"

namespace Bus_UI {

// Chooses one of the bus's camera view points.
class SelectCameraPositionButton
    : public engine::ComponentBase<SelectCameraPositionButton, SelectIdButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
