#pragma once

#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

namespace Quorvane::Events {

// Base of the game-play events.
class GameEvent : public EventClass<GameEvent, BaseEvent> {};

}  // namespace Quorvane::Events
