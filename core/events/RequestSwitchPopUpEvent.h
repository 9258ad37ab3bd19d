#pragma once

#include "core/TypeOfPopup.h"
#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

namespace Bus_UI {

// Asks the pop-up switcher to change to a pop-up; Toggle is handed on to it.
class RequestSwitchPopUpEvent
    : public Quorvane::Events::EventClass<RequestSwitchPopUpEvent, Quorvane::Events::UIEvent> {
public:
    RequestSwitchPopUpEvent(TypeOfPopup theTypeOfPopupToChangeTo, bool toggle)
        : TheTypeOfPopupToChangeTo(theTypeOfPopupToChangeTo), Toggle(toggle) {}

    TypeOfPopup TheTypeOfPopupToChangeTo = TypeOfPopup::NONE;
    bool Toggle = false;
};

}  // namespace Bus_UI
