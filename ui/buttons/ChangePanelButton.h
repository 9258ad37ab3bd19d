#pragma once

#include "core/TypeOfPanel.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Asks for a panel; with toggle, a second click goes back to the panel before.
class ChangePanelButton : public engine::ComponentBase<ChangePanelButton, OverrideButton> {
public:
    TypeOfPanel thePanelToGoTo = TypeOfPanel::NONE;
    bool toggle = false;

    void ButtonClick() override;
};

}  // namespace Bus_UI
