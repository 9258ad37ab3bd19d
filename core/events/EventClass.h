#pragma once

#include "core/events/BaseEvent.h"
#include "core/events/EventTypeId.h"

namespace Quorvane::Events {

// The layer between an event class and its base that tells the bus the event's exact class:
// `class PauseEvent : public EventClass<PauseEvent, GameEvent>`. Base constructors pass through.
template <class Derived, class Base>
class EventClass : public Base {
public:
    // Lets AddListener reject a class that skipped this layer and would report its base's class.
    using ExactClass = Derived;
    using Base::Base;

    EventTypeId TypeId() const override { return EventTypeOf<Derived>(); }
};

}  // namespace Quorvane::Events
