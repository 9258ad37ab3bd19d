#pragma once

#include "core/events/EventClass.h"
#include "core/events/UIActionEvent.h"

namespace Quorvane::Events {

// A user-interface control switched on or off.
class ToggleStateEvent : public EventClass<ToggleStateEvent, UIActionEvent> {
public:
    bool Toggle() const { return toggle_; }
    void SetToggle(bool value) { toggle_ = value; }

private:
    bool toggle_ = false;
};

}  // namespace Quorvane::Events
