// Its own executable: it counts allocations with a replaced global operator new, which must not
// leak into the other suites.
#include "core/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/EventDelegate.h"
#include "core/events/PauseEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "engine/alloc/CountingAllocator.h"
#include "engine/object/Object.h"

using namespace Quorvane::Events;
using Bus_UI::PauseEvent;
using Bus_UI::SetToActivity;
using Bus_UI::SucceededSwitchPanelEvent;
using Bus_UI::TypeOfPanel;

namespace {

long AllocationsDuring(const std::function<void()>& work) {
    const long before = engine::CountingAllocator::Count();
    work();
    return engine::CountingAllocator::Count() - before;
}

class Listener {
public:
    virtual ~Listener() {
        EventSystem::Instance().RemoveListener(Del());
        EventSystem::Instance().RemoveListener(EventDelegate(this, &Listener::OnShown));
    }
    void OnPause(PauseEvent&) {
        ++calls;
        if (then) {
            then();
        }
    }
    void OnShown(SucceededSwitchPanelEvent&) { ++calls; }
    EventDelegate<PauseEvent> Del() { return EventDelegate(this, &Listener::OnPause); }

    int calls = 0;
    std::function<void()> then;
};

// Exercises the engine object check on every call.
class ObjectListener : public engine::Object, public Listener {};

TEST(EventSystemAllocations, RaiseAllocatesNothing) {
    EventSystem& bus = EventSystem::Instance();
    Listener listeners[8];
    ObjectListener objectListener;
    Listener shown;
    for (Listener& l : listeners) {
        bus.AddListener(l.Del());
    }
    bus.AddListener(EventDelegate(&objectListener, &Listener::OnPause));
    bus.AddListener(EventDelegate(&shown, &Listener::OnShown));
    // A nested raise holds a second list at the same time.
    listeners[3].then = [&] { bus.Raise(SucceededSwitchPanelEvent(TypeOfPanel::SHOP)); };

    PauseEvent pause(SetToActivity::Active);
    const long count = AllocationsDuring([&] {
        for (int i = 0; i < 100; ++i) {
            bus.Raise(pause);
        }
    });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(listeners[0].calls, 100);
    EXPECT_EQ(objectListener.calls, 100);
    EXPECT_EQ(shown.calls, 100);
}

// While a dispatch holds a list, a change copies it; once every dispatch has let go, changes are
// made in place. A handler's exception must let go too, or every later change would copy.
TEST(EventSystemAllocations, ThrowingHandlerLetsGoOfItsList) {
    EventSystem& bus = EventSystem::Instance();
    Listener first;
    Listener second;
    Listener third;
    bus.AddListener(first.Del());
    bus.AddListener(second.Del());
    bus.AddListener(third.Del());

    long duringDispatch = -1;
    first.then = [&] {
        duringDispatch = AllocationsDuring([&] { bus.RemoveListener(third.Del()); });
    };
    bus.Raise(PauseEvent(SetToActivity::Active));
    EXPECT_GT(duringDispatch, 0);
    first.then = nullptr;

    second.then = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(bus.Raise(PauseEvent(SetToActivity::Active)), std::runtime_error);
    EXPECT_EQ(AllocationsDuring([&] { bus.RemoveListener(first.Del()); }), 0);
}

}  // namespace
