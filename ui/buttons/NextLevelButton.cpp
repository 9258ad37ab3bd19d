#include "ui/buttons/NextLevelButton.h"

#include "engine/log/Log.h"

namespace Bus_UI {

void NextLevelButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (goToNextLevel) {
        goToNextLevel();
    } else {
        engine::Log::Error("The next level button is not connected to a level", this);
    }
}

}  // namespace Bus_UI
