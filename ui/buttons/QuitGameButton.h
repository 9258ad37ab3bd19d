#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Ends the game; the confirmation on the leave-the-game screen.
class QuitGameButton : public engine::ComponentBase<QuitGameButton, OverrideButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
