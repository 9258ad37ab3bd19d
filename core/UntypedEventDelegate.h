#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/events/BaseEvent.h"
#include "engine/object/Object.h"
#include "engine/object/ObjectId.h"

namespace Quorvane::Events {

// A handler as the bus stores and calls it: the listener, its method, and a call that restores both
// types. Two are the same handler when they name the same listener and the same method. Plain data
// that needs no allocation, so the bus copies it freely.
class UntypedEventDelegate {
public:
    // `watched` is the listener's engine handle when it is an engine object, otherwise empty;
    // `owner` is the listener's IdentityOf.
    template <class T, class C>
    UntypedEventDelegate(C* listener, void (C::*method)(T&), engine::ObjectId watched,
                         const void* owner)
        : listener_(listener),
          invoke_(watched ? &InvokeIfAliveAs<T, C> : &InvokeAs<T, C>),
          watched_(watched),
          owner_(owner) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    // Calls the handler, unless its listener is an engine object that has been destroyed: a
    // dispatch may still hold the handler of a listener destroyed by an earlier handler, and
    // calling it would touch freed memory. The event's exact class must be the one the handler
    // was made for; the bus guarantees it.
    void Invoke(BaseEvent& event) const { invoke_(*this, event); }

    // The whole listener object, whichever of its classes `listener` points at: the pointer
    // through which the bus recognises every handler of one listener.
    template <class L>
    static const void* IdentityOf(const L* listener) {
        if constexpr (std::is_polymorphic_v<L>) {
            return dynamic_cast<const void*>(listener);
        } else {
            return listener;
        }
    }

    // Whether this is a handler of the listener whose IdentityOf is `owner`.
    bool BelongsTo(const void* owner) const { return owner_ == owner; }

    friend bool operator==(const UntypedEventDelegate& a, const UntypedEventDelegate& b) {
        return a.listener_ == b.listener_ && a.method_ == b.method_;
    }

private:
    // Room for a pointer to member function (code address or virtual slot, plus this-adjustment);
    // its bytes are the method's identity, so unused bytes stay zero.
    using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;
    using Invoker = void (*)(const UntypedEventDelegate& self, BaseEvent& event);

    // Plain listeners get no liveness check at all, so it costs them nothing per call.
    template <class T, class C>
    static void InvokeAs(const UntypedEventDelegate& self, BaseEvent& event) {
        void (C::*method)(T&);
        std::memcpy(&method, self.method_.data(), sizeof(method));
        (static_cast<C*>(self.listener_)->*method)(static_cast<T&>(event));
    }

    template <class T, class C>
    static void InvokeIfAliveAs(const UntypedEventDelegate& self, BaseEvent& event) {
        if (engine::Object::IsAlive(self.watched_)) {
            InvokeAs<T, C>(self, event);
        }
    }

    // Already adjusted to the class that declares the method, as the call needs it.
    void* listener_;
    MethodBytes method_{};
    Invoker invoke_;
    engine::ObjectId watched_;
    const void* owner_;
};

}  // namespace Quorvane::Events
