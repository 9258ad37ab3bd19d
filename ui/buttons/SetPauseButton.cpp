#include "ui/buttons/SetPauseButton.h"

#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"

namespace Bus_UI {

void SetPauseButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(PauseEvent(setPauseToThisActivity));
}

}  // namespace Bus_UI
