#pragma once

#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

namespace Quorvane::Events {

// Base of the user-interface events.
class UIEvent : public EventClass<UIEvent, BaseEvent> {};

}  // namespace Quorvane::Events
