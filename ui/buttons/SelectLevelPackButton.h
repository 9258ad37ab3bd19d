#pragma once

#include "ui/buttons/SelectIdButton.h"

namespace Bus_UI {

// Selects a level pack, or clears the selection when isNull is set.
class SelectLevelPackButton : public engine::ComponentBase<SelectLevelPackButton, SelectIdButton> {
public:
    bool isNull = false;

    void ButtonClick() override;
};

}  // namespace Bus_UI
