#include "core/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDelegate.h"
#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "engine/object/Object.h"

using namespace Quorvane::Events;
using Bus_UI::PauseEvent;
using Bus_UI::RequestSwitchPanelEvent;
using Bus_UI::SetToActivity;
using Bus_UI::SucceededSwitchPanelEvent;
using Bus_UI::TypeOfPanel;

namespace {

// Nobody subscribes to it, so its class number lies beyond every list the bus has.
class UnheardEvent : public EventClass<UnheardEvent, GameEvent> {};

// Every handler appends to one shared log, so the order of calls across listeners and event
// classes shows in a single vector. `then` runs after logging, to act from inside a dispatch.
class Recorder {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // The bus outlives every test: leave it as we found it.
    ~Recorder() { EventSystem::Instance().RemoveListeners(this); }

    void OnPause(PauseEvent&) { Log(name_); }
    void OnGame(GameEvent&) { Log(name_ + ":game"); }
    void OnPanel(RequestSwitchPanelEvent& e) {
        Log(name_ + ":" + ToString(e.TheTypeOfPanelToChangeTo));
    }
    void OnPanelShown(SucceededSwitchPanelEvent&) { Log(name_ + ":shown"); }

    std::function<void()> then;

private:
    void Log(std::string entry) {
        log_.push_back(std::move(entry));
        if (then) {
            then();
        }
    }

    std::string name_;
    std::vector<std::string>& log_;
};

// A listener that is a real engine object; like a component, it unsubscribes when it goes away.
class ObjectListener : public engine::Object {
public:
    explicit ObjectListener(int& calls) : calls_(calls) {
        EventSystem::Instance().AddListener(Del());
    }
    ~ObjectListener() override { EventSystem::Instance().RemoveListener(Del()); }

    void OnPause(PauseEvent&) { ++calls_; }

private:
    EventDelegate<PauseEvent> Del() { return EventDelegate(this, &ObjectListener::OnPause); }
    int& calls_;
};

// A listener whose handlers are declared in two different base classes, so the bus holds a
// different pointer to it for each.
class PauseCounter {
public:
    virtual ~PauseCounter() = default;
    void OnPause(PauseEvent&) { ++pauses; }
    int pauses = 0;
};
class PanelCounter {
public:
    virtual ~PanelCounter() = default;
    void OnPanel(RequestSwitchPanelEvent&) { ++panels; }
    int panels = 0;
};
class BothCounters : public PauseCounter, public PanelCounter {};

class EventSystemTest : public ::testing::Test {
protected:
    void Subscribe(Recorder& r) { bus.AddListener(EventDelegate(&r, &Recorder::OnPause)); }
    void Unsubscribe(Recorder& r) { bus.RemoveListener(EventDelegate(&r, &Recorder::OnPause)); }
    void RaisePause() { bus.Raise(PauseEvent(SetToActivity::Active)); }

    // Returns the calls of one raise and starts a fresh log.
    std::vector<std::string> Calls() { return std::exchange(log, {}); }

    EventSystem& bus = EventSystem::Instance();
    std::vector<std::string> log;
    Recorder a{"A", log};
    Recorder b{"B", log};
    Recorder c{"C", log};
    Recorder d{"D", log};
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, InstanceIsOneObject) {
    EXPECT_EQ(&EventSystem::Instance(), &bus);
}

TEST_F(EventSystemTest, RaisingWithoutSubscribersDoesNothing) {
    bus.Raise(UnheardEvent());
    Subscribe(a);
    Unsubscribe(a);
    PauseEvent pause(SetToActivity::Toggle);
    bus.Raise(pause);
    EXPECT_EQ(pause.SetPauseToActivity, SetToActivity::Toggle);
    EXPECT_EQ(Calls(), Log{});
}

TEST_F(EventSystemTest, SubscribingTwiceCallsOnceAndOneRemoveUnsubscribes) {
    Subscribe(a);
    Subscribe(a);
    RaisePause();
    EXPECT_EQ(Calls(), Log{"A"});
    // A freshly built delegate for the same object and method is the same handler.
    Unsubscribe(a);
    RaisePause();
    EXPECT_EQ(Calls(), Log{});
    Unsubscribe(a);  // no longer subscribed: ignored
}

TEST_F(EventSystemTest, DispatchesOnTheExactClassOnly) {
    bus.AddListener(EventDelegate(&a, &Recorder::OnGame));
    Subscribe(b);
    RaisePause();
    EXPECT_EQ(Calls(), Log{"B"});
    bus.Raise(GameEvent());
    EXPECT_EQ(Calls(), Log{"A:game"});
}

TEST_F(EventSystemTest, CallsInSubscriptionOrderAndResubscribedGoesLast) {
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "B", "C"}));
    Unsubscribe(b);
    Subscribe(b);
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "C", "B"}));
}

TEST_F(EventSystemTest, HandlerRemovedDuringDispatchIsStillCalledUntilTheNextRaise) {
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    a.then = [&] {
        Unsubscribe(c);
        Unsubscribe(b);
    };
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "B", "C"}));
    RaisePause();
    EXPECT_EQ(Calls(), Log{"A"});
}

TEST_F(EventSystemTest, ChangesDuringDispatchLeaveTheDispatchedListAsItWas) {
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    // Edited in place, the list would now read B, C, D and this dispatch would call D third.
    b.then = [&] {
        Unsubscribe(a);
        Subscribe(d);
    };
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "B", "C"}));
    b.then = nullptr;
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"B", "C", "D"}));
}

TEST_F(EventSystemTest, RemovingEveryHandlerDuringDispatchFinishesTheDispatch) {
    Subscribe(a);
    Subscribe(b);
    a.then = [&] {
        Unsubscribe(a);
        Unsubscribe(b);
    };
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "B"}));
    RaisePause();
    EXPECT_EQ(Calls(), Log{});
}

TEST_F(EventSystemTest, SubscriptionDuringDispatchAppliesFromTheNextRaise) {
    Subscribe(a);
    a.then = [&] { Subscribe(b); };
    RaisePause();
    EXPECT_EQ(Calls(), Log{"A"});
    a.then = nullptr;
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "B"}));
}

TEST_F(EventSystemTest, FieldRewrittenByAHandlerIsSeenByLaterHandlers) {
    bus.AddListener(EventDelegate(&a, &Recorder::OnPanel));
    bus.AddListener(EventDelegate(&b, &Recorder::OnPanel));
    RequestSwitchPanelEvent request(TypeOfPanel::GARAGE, false);
    a.then = [&] { request.TheTypeOfPanelToChangeTo = TypeOfPanel::SHOP; };
    bus.Raise(request);
    EXPECT_EQ(Calls(), (Log{"A:GARAGE", "B:SHOP"}));
}

TEST_F(EventSystemTest, NestedRaiseCompletesBeforeTheNextOuterHandler) {
    bus.AddListener(EventDelegate(&a, &Recorder::OnPanel));
    bus.AddListener(EventDelegate(&b, &Recorder::OnPanelShown));
    bus.AddListener(EventDelegate(&c, &Recorder::OnPanelShown));
    bus.AddListener(EventDelegate(&d, &Recorder::OnPanel));
    a.then = [&] { bus.Raise(SucceededSwitchPanelEvent(TypeOfPanel::SHOP)); };
    bus.Raise(RequestSwitchPanelEvent(TypeOfPanel::SHOP, false));
    EXPECT_EQ(Calls(), (Log{"A:SHOP", "B:shown", "C:shown", "D:SHOP"}));
}

TEST_F(EventSystemTest, NestedRaiseOfTheSameClassSeesChangesTheOuterOneDoesNot) {
    Subscribe(a);
    Subscribe(b);
    int depth = 0;
    a.then = [&] {
        if (depth++ == 0) {
            Subscribe(c);  // in place for the inner raise only
            RaisePause();
        }
    };
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"A", "A", "B", "C", "B"}));
}

TEST_F(EventSystemTest, DestroyedEngineObjectIsSkippedByTheDispatchUnderWay) {
    int calls = 0;
    // The optional keeps the storage, so a call into the destroyed listener would still count.
    std::optional<ObjectListener> victim;
    Subscribe(a);
    victim.emplace(calls);
    Subscribe(b);
    a.then = [&] { victim.reset(); };
    RaisePause();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Calls(), (Log{"A", "B"}));
}

TEST_F(EventSystemTest, RemovedLiveEngineObjectIsStillCalledInTheDispatchUnderWay) {
    int calls = 0;
    Subscribe(a);
    ObjectListener listener(calls);
    a.then = [&] { bus.RemoveListener(EventDelegate(&listener, &ObjectListener::OnPause)); };
    RaisePause();
    EXPECT_EQ(calls, 1);
    RaisePause();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventSystemTest, RemoveListenersUnsubscribesEveryHandlerOfThatListenerOnly) {
    Subscribe(a);
    Subscribe(b);
    bus.AddListener(EventDelegate(&a, &Recorder::OnPanel));
    bus.AddListener(EventDelegate(&a, &Recorder::OnPanelShown));
    bus.AddListener(EventDelegate(&b, &Recorder::OnPanel));
    bus.RemoveListeners(&a);
    RaisePause();
    bus.Raise(RequestSwitchPanelEvent(TypeOfPanel::SHOP, false));
    bus.Raise(SucceededSwitchPanelEvent(TypeOfPanel::SHOP));
    EXPECT_EQ(Calls(), (Log{"B", "B:SHOP"}));
}

TEST_F(EventSystemTest, RemoveListenersFindsHandlersDeclaredInDifferentBaseClasses) {
    BothCounters both;
    bus.AddListener(EventDelegate(&both, &PauseCounter::OnPause));
    bus.AddListener(EventDelegate(&both, &PanelCounter::OnPanel));
    bus.RemoveListeners(static_cast<PanelCounter*>(&both));
    RaisePause();
    bus.Raise(RequestSwitchPanelEvent(TypeOfPanel::SHOP, false));
    EXPECT_EQ(both.pauses, 0);
    EXPECT_EQ(both.panels, 0);
}

TEST_F(EventSystemTest, ListenerRemovedWholeDuringDispatchIsCalledUnlessDestroyed) {
    int liveCalls = 0;
    int destroyedCalls = 0;
    std::optional<ObjectListener> destroyed;
    Subscribe(a);
    ObjectListener live(liveCalls);
    destroyed.emplace(destroyedCalls);
    Subscribe(b);
    a.then = [&] {
        bus.RemoveListeners(&live);
        bus.RemoveListeners(&b);
        destroyed.reset();
    };
    RaisePause();
    EXPECT_EQ(liveCalls, 1);
    EXPECT_EQ(destroyedCalls, 0);
    EXPECT_EQ(Calls(), (Log{"A", "B"}));
    a.then = nullptr;
    RaisePause();
    EXPECT_EQ(liveCalls, 1);
    EXPECT_EQ(Calls(), Log{"A"});
}

TEST_F(EventSystemTest, ExceptionEndsTheDispatchAndTheBusKeepsWorking) {
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    bool thrown = false;
    b.then = [&] {
        if (!thrown) {
            thrown = true;
            Unsubscribe(a);  // changes the list while the dispatch holds it
            throw std::runtime_error("handler failed");
        }
    };
    EXPECT_THROW(RaisePause(), std::runtime_error);
    EXPECT_EQ(Calls(), (Log{"A", "B"}));
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"B", "C"}));
    Unsubscribe(b);
    Subscribe(a);
    RaisePause();
    EXPECT_EQ(Calls(), (Log{"C", "A"}));
}

TEST_F(EventSystemTest, ExceptionFromANestedRaiseReachesTheOuterRaiser) {
    bus.AddListener(EventDelegate(&a, &Recorder::OnPanel));
    bus.AddListener(EventDelegate(&b, &Recorder::OnPanelShown));
    bus.AddListener(EventDelegate(&c, &Recorder::OnPanel));
    a.then = [&] { bus.Raise(SucceededSwitchPanelEvent(TypeOfPanel::SHOP)); };
    b.then = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(bus.Raise(RequestSwitchPanelEvent(TypeOfPanel::SHOP, false)), std::runtime_error);
    EXPECT_EQ(Calls(), (Log{"A:SHOP", "B:shown"}));
    b.then = nullptr;
    bus.Raise(RequestSwitchPanelEvent(TypeOfPanel::SHOP, false));
    EXPECT_EQ(Calls(), (Log{"A:SHOP", "B:shown", "C:SHOP"}));
}

}  // namespace
