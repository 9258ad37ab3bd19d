#pragma once

#include <cassert>
#include <concepts>

#include "core/UntypedEventDelegate.h"
#include "core/events/BaseEvent.h"
#include "engine/object/Object.h"
#include "engine/object/ObjectId.h"

namespace Quorvane::Events {

// A typed handler: a listener object and one of its methods taking a T&. Listeners build a fresh
// one to subscribe and another to unsubscribe, so two built for the same object and method are
// equal, whichever pointer type the object was passed as:
//   EventSystem::Instance().AddListener(EventDelegate(this, &GameManager::HandlePause));
template <class T>
class EventDelegate {
    static_assert(std::derived_from<T, BaseEvent>, "handlers take an event class");

public:
    template <class L, class C>
    requires std::derived_from<L, C> EventDelegate(L* listener, void (C::*method)(T&))
        : untyped_(static_cast<C*>(listener), method, WatchedId(listener),
                   UntypedEventDelegate::IdentityOf(listener)) {
        assert(listener != nullptr && method != nullptr);
    }

    const UntypedEventDelegate& Untyped() const { return untyped_; }

    friend bool operator==(const EventDelegate&, const EventDelegate&) = default;

private:
    // Engine objects can be destroyed while a dispatch still holds their handler; remembering the
    // handle lets the bus see that. Other listeners have no such check.
    template <class L>
    static engine::ObjectId WatchedId(L* listener) {
        if constexpr (std::derived_from<L, engine::Object>) {
            return static_cast<const engine::Object*>(listener)->Id();
        } else {
            return {};
        }
    }

    UntypedEventDelegate untyped_;
};

template <class L, class C, class T>
EventDelegate(L*, void (C::*)(T&)) -> EventDelegate<T>;

}  // namespace Quorvane::Events
