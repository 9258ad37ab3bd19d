#pragma once

#include "core/TypeOfPanel.h"
#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

namespace Bus_UI {

// The panel switcher changed which panels are visible, switching to the panel named.
class SucceededSwitchPanelEvent
    : public Quorvane::Events::EventClass<SucceededSwitchPanelEvent, Quorvane::Events::UIEvent> {
public:
    explicit SucceededSwitchPanelEvent(TypeOfPanel theTypeOfPanelItWasChangedTo)
        : theTypeOfPanelItWasChangedTo(theTypeOfPanelItWasChangedTo) {}

    TypeOfPanel theTypeOfPanelItWasChangedTo = TypeOfPanel::NONE;
};

}  // namespace Bus_UI
