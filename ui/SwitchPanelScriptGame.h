#pragma once

#include "ui/SwitchPanelScript.h"

namespace Bus_UI {

// The game scene's switcher: a player who has not finished the tutorial gets it at once, and the
// pause screen always means paused.
class SwitchPanelScriptGame
    : public engine::ComponentBase<SwitchPanelScriptGame, SwitchPanelScript> {
public:
    void Start() override;
    // Showing the pause screen closes any pop-up, whose closing lifts the pause; the pause screen
    // sets it again, so the game never runs behind it.
    void SwitchPanel(TypeOfPanel type) override;
};

}  // namespace Bus_UI
