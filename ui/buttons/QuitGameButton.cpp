#include "ui/buttons/QuitGameButton.h"

#include "engine/net/Application.h"

namespace Bus_UI {

void QuitGameButton::ButtonClick() {
    OverrideButton::ButtonClick();
    engine::Application::Quit();
}

}  // namespace Bus_UI
