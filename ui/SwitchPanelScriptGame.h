#pragma once

#include "ui/SwitchPanelScript.h"

namespace Bus_UI {

// The game scene's switcher: a player who has not finished the tutorial gets it at once.
class SwitchPanelScriptGame
    : public engine::ComponentBase<SwitchPanelScriptGame, SwitchPanelScript> {
public:
    void Start() override;
};

}  // namespace Bus_UI
