#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Asks for a full-screen advertisement.
class ShowAdButton : public engine::ComponentBase<ShowAdButton, OverrideButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
