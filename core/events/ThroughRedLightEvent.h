#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

// The bus has driven through a red traffic light.
class ThroughRedLightEvent
    : public Quorvane::Events::EventClass<ThroughRedLightEvent, Quorvane::Events::GameEvent> {};
