#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

// The running level starts over.
class RestartEvent
    : public Quorvane::Events::EventClass<RestartEvent, Quorvane::Events::GameEvent> {};
