#pragma once

#include "core/events/EventClass.h"
#include "core/events/UIActionEvent.h"

namespace Quorvane::Events {

// A user-interface action with a meaning of its own.
class CustomActionEvent : public EventClass<CustomActionEvent, UIActionEvent> {};

}  // namespace Quorvane::Events
