#pragma once

#include "core/events/EventClass.h"
#include "core/events/UIActionEvent.h"

namespace Quorvane::Events {

// A user-interface control that changed a value.
class UIUpdateValueEvent : public EventClass<UIUpdateValueEvent, UIActionEvent> {};

}  // namespace Quorvane::Events
