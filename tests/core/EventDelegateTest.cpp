#include "core/EventDelegate.h"

#include <gtest/gtest.h>

#include "core/events/PauseEvent.h"

using namespace Quorvane::Events;
using Bus_UI::PauseEvent;
using Bus_UI::SetToActivity;

namespace {

struct Listener {
    virtual ~Listener() = default;
    void OnPause(PauseEvent&) { ++calls; }
    void OnOtherPause(PauseEvent&) {}
    int calls = 0;
};

// Listener is the second base, so a Listener* and a Component* to one object differ in address.
struct Padding {
    virtual ~Padding() = default;
    long long pad = 0;
};
struct Component : Padding, Listener {};

TEST(EventDelegate, IdentityIsListenerObjectAndMethod) {
    Component first;
    Component second;
    Listener* asListener = &first;
    struct Case {
        const char* what;
        EventDelegate<PauseEvent> lhs;
        EventDelegate<PauseEvent> rhs;
        bool equal;
    };
    const Case cases[] = {
        {"built twice", EventDelegate(&first, &Listener::OnPause),
         EventDelegate(&first, &Listener::OnPause), true},
        {"through another pointer type", EventDelegate(asListener, &Listener::OnPause),
         EventDelegate(&first, &Listener::OnPause), true},
        {"other object", EventDelegate(&first, &Listener::OnPause),
         EventDelegate(&second, &Listener::OnPause), false},
        {"other method", EventDelegate(&first, &Listener::OnPause),
         EventDelegate(&first, &Listener::OnOtherPause), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lhs == c.rhs, c.equal) << c.what;
        EXPECT_EQ(c.lhs.Untyped() == c.rhs.Untyped(), c.equal) << c.what;
    }
}

TEST(EventDelegate, CallsTheMethodOnTheBaseItBelongsTo) {
    Component component;
    EventDelegate<PauseEvent> del(&component, &Listener::OnPause);
    PauseEvent pause(SetToActivity::Active);
    del.Untyped().Invoke(pause);
    EXPECT_EQ(component.calls, 1);
    EXPECT_EQ(component.pad, 0);
}

}  // namespace
