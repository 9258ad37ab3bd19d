#pragma once

#include "ui/buttons/SelectIdButton.h"

namespace Bus_UI {

// Turns the tutorial pop-up to a page.
class SwitchTutorialButton : public engine::ComponentBase<SwitchTutorialButton, SelectIdButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
