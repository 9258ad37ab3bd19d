#pragma once

#include <cstdint>

namespace Quorvane::Events {

// A small dense number per event class, handed out the first time the class is asked for. The bus
// indexes its handler lists with it, so finding the handlers of an event needs no hashing or names.
using EventTypeId = uint32_t;

namespace detail {
EventTypeId NextEventTypeId();
}  // namespace detail

template <class T>
EventTypeId EventTypeOf() {
    static const EventTypeId id = detail::NextEventTypeId();
    return id;
}

}  // namespace Quorvane::Events
