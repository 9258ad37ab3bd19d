#pragma once

#include "ui/SwitchPanelScript.h"

namespace Bus_UI {

// The menu scene's switcher: the main menu has a tutorial version until the tutorial is done.
class SwitchPanelScriptMenu
    : public engine::ComponentBase<SwitchPanelScriptMenu, SwitchPanelScript> {
public:
    void SwitchPanel(TypeOfPanel type) override;
};

}  // namespace Bus_UI
