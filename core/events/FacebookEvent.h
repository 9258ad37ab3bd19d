#pragma once

#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

namespace Quorvane::Events {

// The player opened the maker's social-network page; the garage may unlock a bus for it.
class FacebookEvent : public EventClass<FacebookEvent, BaseEvent> {};

}  // namespace Quorvane::Events
