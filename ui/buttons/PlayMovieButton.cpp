#include "ui/buttons/PlayMovieButton.h"

namespace Bus_UI {

void PlayMovieButton::ButtonClick() {
    OverrideButton::ButtonClick();
}

}  // namespace Bus_UI
