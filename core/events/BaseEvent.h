#pragma once

#include "core/events/EventTypeId.h"

namespace Quorvane::Events {

// Root of every event class. Events carry data only; the bus asks them for nothing but their exact
// class, which EventClass<> answers for every class below this one.
class BaseEvent {
public:
    // The class a subscription for this type listens to; EventClass<> redefines it, so a class that
    // skipped EventClass<> is caught when someone subscribes to it.
    using ExactClass = BaseEvent;

    BaseEvent() = default;
    virtual ~BaseEvent() = default;

    virtual EventTypeId TypeId() const = 0;
};

}  // namespace Quorvane::Events
