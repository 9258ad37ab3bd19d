#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "core/EventDelegate.h"
#include "core/UntypedEventDelegate.h"
#include "core/events/BaseEvent.h"
#include "core/events/EventTypeId.h"

namespace Quorvane::Events {

// A class made through EventClass<T, Base>, so its events report T as their class.
template <class T>
concept ExactEventClass = std::same_as<typename T::ExactClass, T>;

// The game's publish/subscribe channel. Raise calls, at once and in subscription order, every
// handler subscribed for the event's exact run-time class; base classes are never consulted.
//
// Re-entrancy: a handler may raise, subscribe and unsubscribe. A nested raise completes before the
// outer dispatch goes on; subscription changes apply from the next raise, so a dispatch still calls
// a handler removed meanwhile, unless its listener is an engine object that has been destroyed.
// A handler's exception ends the dispatch and reaches the raiser. Main thread only.
class EventSystem {
public:
    // Created on first use and never destroyed, so it outlives every scene and every listener.
    static EventSystem& Instance();

    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Subscribes for events of exactly class T; a handler already subscribed is left where it is.
    template <class T>
    void AddListener(const EventDelegate<T>& del) {
        CheckEventClass<T>();
        Add(EventTypeOf<T>(), del.Untyped());
    }

    // Unsubscribes; a handler that is not subscribed is ignored.
    template <class T>
    void RemoveListener(const EventDelegate<T>& del) {
        CheckEventClass<T>();
        Remove(EventTypeOf<T>(), del.Untyped());
    }

    // Unsubscribes every handler of `listener`, for every event class: what a listener does when
    // it stops listening altogether.
    template <class L>
    void RemoveListeners(const L* listener) {
        RemoveAll(UntypedEventDelegate::IdentityOf(listener));
    }

    // Allocates nothing. Inline, so a raiser that builds the event knows its class at compile time.
    void Raise(BaseEvent& event);
    // For an event built in the call: `Raise(PauseEvent(SetToActivity::Active))`.
    void Raise(BaseEvent&& event) { Raise(event); }

private:
    // One class's handlers in subscription order. The bus never changes a list that a dispatch is
    // walking: it swaps in a changed copy and leaves the old list to the dispatches, and the last
    // of them frees it. Each dispatch so sees the list as it was when the raise began, and raising
    // copies nothing.
    class HandlerList {
    public:
        std::vector<UntypedEventDelegate> handlers;
        // Dispatches walking this list right now. They nest strictly, so each one puts back the
        // count it found rather than decrementing: one load and two stores per raise.
        uint32_t dispatches = 0;
        // Replaced or emptied while walked: the outermost dispatch frees it when it ends.
        bool dropped = false;
    };

    EventSystem() = default;
    ~EventSystem() = default;

    template <class T>
    static void CheckEventClass() {
        static_assert(ExactEventClass<T>,
                      "an event class derives from EventClass<itself, its base>");
    }

    static void Free(HandlerList* list);
    // The bus lets go of `list`: freed now, or by the outermost dispatch walking it.
    static void Drop(HandlerList* list);

    void Add(EventTypeId type, const UntypedEventDelegate& handler);
    void Remove(EventTypeId type, const UntypedEventDelegate& handler);
    void RemoveAll(const void* owner);
    // The list of `type`, copied first if a dispatch is walking it.
    HandlerList& Writable(EventTypeId type);

    // Indexed by event class; null while a class has no subscriber.
    std::vector<HandlerList*> delegates_;
};

inline void EventSystem::Raise(BaseEvent& event) {
    const EventTypeId type = event.TypeId();
    if (type >= delegates_.size() || delegates_[type] == nullptr) {
        return;
    }
    HandlerList* list = delegates_[type];
    // Let go on every exit, a handler's exception included, or the list would count as walked
    // (and be copied on every later change) for ever.
    struct Hold {
        HandlerList* list;
        uint32_t outer;
        ~Hold() {
            list->dispatches = outer;
            if (outer == 0 && list->dropped) [[unlikely]] {
                Free(list);
            }
        }
    } hold{list, list->dispatches};
    list->dispatches = hold.outer + 1;
    for (const UntypedEventDelegate& handler : list->handlers) {
        handler.Invoke(event);
    }
}

}  // namespace Quorvane::Events
