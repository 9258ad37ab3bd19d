#pragma once

#include <functional>

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Goes on to the next level from the result screen. The level handler hands it its
// GoToNextLevel when the level starts.
class NextLevelButton : public engine::ComponentBase<NextLevelButton, OverrideButton> {
public:
    std::function<void()> goToNextLevel;

    void ButtonClick() override;
};

}  // namespace Bus_UI
