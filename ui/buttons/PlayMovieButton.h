#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// A button that only clicks; the scene binds whatever else it should do.
class PlayMovieButton : public engine::ComponentBase<PlayMovieButton, OverrideButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
