#include "ui/buttons/ChangeSceneButton.h"

#include "core/EventSystem.h"
#include "core/events/RequestSwitchSceneEvent.h"

namespace Bus_UI {

void ChangeSceneButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(RequestSwitchSceneEvent(theSceneToGoTo));
}

}  // namespace Bus_UI
