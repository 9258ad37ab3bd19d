#include "ui/buttons/ChangePopupButton.h"

#include "core/EventSystem.h"
#include "core/events/RequestSwitchPopUpEvent.h"

namespace Bus_UI {

void ChangePopupButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPopUpEvent(thePopupToShow, toggle));
}

}  // namespace Bus_UI
