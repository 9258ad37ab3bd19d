#pragma once

#include "core/TypeOfPanel.h"
#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

namespace Bus_UI {

// Asks the panel switcher to change to a panel; Toggle is handed on to it.
class RequestSwitchPanelEvent
    : public Quorvane::Events::EventClass<RequestSwitchPanelEvent, Quorvane::Events::UIEvent> {
public:
    RequestSwitchPanelEvent(TypeOfPanel theTypeOfPanelToChangeTo, bool toggle)
        : TheTypeOfPanelToChangeTo(theTypeOfPanelToChangeTo), Toggle(toggle) {}

    TypeOfPanel TheTypeOfPanelToChangeTo = TypeOfPanel::NONE;
    bool Toggle = false;
};

}  // namespace Bus_UI
