#include "ui/buttons/MoreGamesButton.h"

#include "core/Constants.h"
#include "engine/net/Application.h"

namespace Bus_UI {

void MoreGamesButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (!engine::Application::OpenURL(Constants::MORE_GAME_URL_MAIN)) {
        engine::Application::OpenURL(Constants::MORE_GAMES_URL_BACKUP);
    }
}

}  // namespace Bus_UI
