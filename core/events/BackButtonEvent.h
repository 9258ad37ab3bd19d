#pragma once

#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

// Asks the panel switcher to go back, exactly like the back key.
class BackButtonEvent
    : public Quorvane::Events::EventClass<BackButtonEvent, Quorvane::Events::BaseEvent> {};
