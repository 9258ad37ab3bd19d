#include "ui/buttons/ChangePanelButton.h"

#include "core/EventSystem.h"
#include "core/events/RequestSwitchPanelEvent.h"

namespace Bus_UI {

void ChangePanelButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPanelEvent(thePanelToGoTo, toggle));
}

}  // namespace Bus_UI
