#pragma once

#include "core/SetToActivity.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Turns the game's pause on, off or inverts it.
class SetPauseButton : public engine::ComponentBase<SetPauseButton, OverrideButton> {
public:
    SetToActivity setPauseToThisActivity = SetToActivity::Active;

    void ButtonClick() override;
};

}  // namespace Bus_UI
