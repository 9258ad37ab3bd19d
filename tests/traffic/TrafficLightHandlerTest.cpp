#include "traffic/TrafficLightHandler.h"

#include <gtest/gtest.h>

#include "LightFixture.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using Traffic::RoadTrafficLight;
using Traffic::TrafficLight;
using Traffic::TrafficLightGroup;
using Traffic::TrafficLightHandler;

namespace {

// A junction of two groups with one light each that name each other as conflicting, and a car
// parked away from both volumes.
class JunctionTest : public LightTest {
protected:
    void SetUp() override {
        LightTest::SetUp();
        lightA = Light("Light A", {0, 0, 0});
        lightB = Light("Light B", {0, 0, 20});
        a = Group("A", {lightA});
        b = Group("B", {lightB});
        Conflict(a, b);
    }

    void Start(float interval = 3.0f) {
        handler = Handler({a, b}, interval);
        started = Time::time();
    }

    // Drives a car into the light's volume and out again on the far side.
    void CarThrough(TrafficLight* light) {
        const glm::vec3 at = light->transform().position();
        GameObject* car = Mover("Car", "Untagged", at + glm::vec3(3, 0, 0));
        Drive(car, at - glm::vec3(3, 0, 0));
        DestroyImmediate(car);
    }

    // Frames until the group turns green; the seconds since the handler woke.
    float SecondsUntilGreen(TrafficLightGroup* group, float atMost) {
        while (!group->Passable && Time::time() - started < atMost) {
            Frame();
        }
        return Time::time() - started;
    }

    TrafficLightGroup* Green() const { return a->Passable ? a : b; }
    TrafficLightGroup* Red() const { return a->Passable ? b : a; }
    TrafficLight* LightOf(TrafficLightGroup* group) const {
        return group->theTrafficLightsOfThisGroup.front().Get();
    }

    RoadTrafficLight* lightA = nullptr;
    RoadTrafficLight* lightB = nullptr;
    TrafficLightGroup* a = nullptr;
    TrafficLightGroup* b = nullptr;
    TrafficLightHandler* handler = nullptr;
    float started = 0.0f;
};

}  // namespace

TEST_F(JunctionTest, StartsWithOneOfTwoConflictingGroupsGreen) {
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        a->Passable = b->Passable = true;
        if (handler != nullptr) {
            DestroyImmediate(&handler->gameObject());
        }
        Start();
        ASSERT_NE(a->Passable, b->Passable);
        seen[a->Passable ? 0 : 1] = true;
        EXPECT_EQ(lightA->Passable(), a->Passable);
        EXPECT_EQ(lightB->Passable(), b->Passable);
        EXPECT_EQ(Lit(*lightA, true), a->Passable);
        EXPECT_EQ(Lit(*lightA, false), !a->Passable);
        ASSERT_TRUE(handler->allTrafficLights);
        EXPECT_EQ(handler->allTrafficLights->size(), 2u);
        EXPECT_EQ(lightA->TheGroupsIBelongTo().size(), 1u);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the draw decides which group starts green";
}

TEST_F(JunctionTest, AnEnteredRedGroupTurnsGreenOnceTheIntervalHasRunOut) {
    Start();
    TrafficLightGroup* red = Red();
    TrafficLightGroup* green = Green();
    CarThrough(LightOf(red));
    ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u);
    EXPECT_EQ(handler->nextTrafficLightGroups.front().Get(), red);

    EXPECT_NEAR(SecondsUntilGreen(red, 10.0f), 3.0f, 0.03f);
    EXPECT_FALSE(green->Passable);
    EXPECT_FALSE(LightOf(green)->Passable());
    EXPECT_TRUE(LightOf(red)->Passable());
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());

    // The next change waits a whole interval, however soon it is asked for.
    started = Time::time();
    CarThrough(LightOf(green));
    EXPECT_NEAR(SecondsUntilGreen(green, 10.0f), 3.0f, 0.03f);
    EXPECT_FALSE(red->Passable);
}

TEST_F(JunctionTest, ARequestAfterAQuietPeriodIsServedInTheNextFrame) {
    Start();
    Frames(250);  // 5 s: the countdown has run out with nothing queued
    TrafficLightGroup* red = Red();
    GameObject* car = Mover("Car", "Untagged", LightOf(red)->transform().position());
    car->transform().SetPosition(car->transform().position() + glm::vec3(4, 0, 0));
    for (int i = 0; i < 40 && !red->Passable; ++i) {
        car->transform().SetPosition(car->transform().position() - glm::vec3(0.1f, 0, 0));
        Frame();
    }
    // The car's box first touches the volume 2.5 m from the light.
    EXPECT_TRUE(red->Passable);
    EXPECT_GT(car->transform().position().x - LightOf(red)->transform().position().x, 2.3f);
}

TEST_F(JunctionTest, TheFirstOfTwoConflictingRequestsWinsAndTheOtherWaitsItsTurn) {
    // The conflict counts whichever of the two names it.
    for (bool mutual : {true, false}) {
        SCOPED_TRACE(mutual ? "both name the conflict" : "only the later one names it");
        Engine::Shutdown();
        SetUp();
        if (!mutual) {
            b->cancelsOutTheseTrafficGroups.clear();
        }
        Start(5.0f);
        // Both red, neither decided by the latest switch.
        handler->ForceLightsNotPassable(a);
        handler->ForceLightsNotPassable(b);
        ASSERT_FALSE(a->Passable || b->Passable);
        CarThrough(lightB);
        CarThrough(lightA);
        ASSERT_EQ(handler->nextTrafficLightGroups.size(), 2u);

        EXPECT_NEAR(SecondsUntilGreen(b, 10.0f), 5.0f, 0.03f);
        EXPECT_FALSE(a->Passable);
        ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u);
        EXPECT_EQ(handler->nextTrafficLightGroups.front().Get(), a);

        started = Time::time();
        EXPECT_NEAR(SecondsUntilGreen(a, 10.0f), 5.0f, 0.03f);
        EXPECT_FALSE(b->Passable);
        EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
    }
}

TEST_F(JunctionTest, TheCountdownStandsStillWhileSwitchingIsPaused) {
    struct Case {
        const char* name;
        int framesBeforePause;
        float secondsAfterResume;  // until the queued group turns green
    };
    const Case cases[] = {
        {"paused with 2 s left", 50, 2.0f},
        {"paused after the countdown ran out", 200, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        SetUp();
        Start();
        Frames(c.framesBeforePause);
        handler->PauseCalculateNextTrafficGroups();
        TrafficLightGroup* red = Red();
        CarThrough(LightOf(red));
        Frames(300);
        EXPECT_FALSE(red->Passable);
        handler->UnPauseCalculateNextTrafficGroupsSwitch();
        started = Time::time();
        EXPECT_NEAR(SecondsUntilGreen(red, 10.0f), c.secondsAfterResume, 0.03f);
    }
}

TEST_F(JunctionTest, AGroupGreenFromTheLatestSwitchIsNotQueuedButAnOlderGreenIs) {
    // A third light on its own: switching it leaves the junction as it was.
    RoadTrafficLight* lightC = Light("Light C", {30, 0, 0});
    TrafficLightGroup* c = Group("C", {lightC});
    handler = Handler({a, b, c});
    started = Time::time();
    TrafficLightGroup* green = Green();
    TrafficLightGroup* red = Red();
    ASSERT_TRUE(c->Passable);

    CarThrough(LightOf(green));
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty()) << "decided by the latest switch";

    // C is switched on its own; the junction's green group is now only left over.
    handler->ForceLightsNotPassable(c);
    CarThrough(lightC);
    SecondsUntilGreen(c, 10.0f);
    ASSERT_TRUE(c->Passable);
    ASSERT_TRUE(green->Passable);

    CarThrough(LightOf(green));
    ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u);
    red->Passable = true;  // say something had turned it green meanwhile
    started = Time::time();
    Frames(151);
    EXPECT_TRUE(green->Passable);
    EXPECT_FALSE(red->Passable) << "the next switch turns the conflicting group red once more";
}

TEST_F(JunctionTest, ARedLightWithSomethingStillInsideAsksForGreenAgain) {
    Start();
    TrafficLightGroup* green = Green();
    TrafficLightGroup* red = Red();
    // In while green from the latest switch, so nothing is queued; and it stays there.
    const glm::vec3 at = LightOf(green)->transform().position();
    GameObject* waiting = Mover("Car", "Untagged", at + glm::vec3(3, 0, 0));
    Drive(waiting, at);
    ASSERT_TRUE(handler->nextTrafficLightGroups.empty());

    CarThrough(LightOf(red));
    SecondsUntilGreen(red, 10.0f);
    ASSERT_FALSE(green->Passable);
    Frame();
    ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u)
        << "without it the car would wait for ever";
    EXPECT_EQ(handler->nextTrafficLightGroups.front().Get(), green);
    started = Time::time();
    EXPECT_LT(SecondsUntilGreen(green, 10.0f), 3.5f);

    // Gone on, it asks nothing more: the other group's light, now red and empty, stays so.
    Drive(waiting, at - glm::vec3(3, 0, 0));
    Frames(10);
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
    DestroyImmediate(waiting);
}

// Nothing in its volume, yet someone may wait beside it: a light red for a minute asks for green
// once, and is served like any request.
TEST_F(JunctionTest, ALightRedForAMinuteAsksForGreenOnItsOwn) {
    Start();
    TrafficLightGroup* red = Red();
    const float longest = TrafficLightHandler::kLongestRed;
    EXPECT_FALSE(red->Passable);
    started = Time::time();
    const float waited = SecondsUntilGreen(red, longest + 10.0f);
    EXPECT_TRUE(red->Passable);
    EXPECT_GE(waited, longest - 0.1f);
    EXPECT_LT(waited, longest + 3.5f) << "served at the next switch";
    // The other group, red from that switch on, waits its own minute.
    Frame();
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
}

TEST_F(JunctionTest, ForcedStatesApplyAtOnceAndServeWhatTheQueueAllows) {
    RoadTrafficLight* lightC = Light("Light C", {30, 0, 0});
    TrafficLightGroup* c = Group("C", {lightC});
    handler = Handler({a, b, c});
    TrafficLightGroup* red = Red();
    TrafficLightGroup* green = Green();
    handler->ForceLightsNotPassable(c);
    CarThrough(lightC);  // queued, waiting for the interval

    handler->ForceLightsPassable(red);
    EXPECT_TRUE(red->Passable);
    EXPECT_FALSE(green->Passable);
    EXPECT_TRUE(c->Passable) << "a queued group that conflicts with nothing is served too";
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());

    handler->ForceLightsNotPassable(red);
    EXPECT_FALSE(red->Passable);
    EXPECT_FALSE(LightOf(red)->Passable());
    EXPECT_FALSE(green->Passable) << "turning a group red turns nothing else green";
}

TEST_F(JunctionTest, AGroupThatCancelsItselfIsReportedAndTheSelfReferenceIgnored) {
    // A cancels B and itself; B cancels nothing, so whichever is drawn first, A ends green.
    b->cancelsOutTheseTrafficGroups.clear();
    a->cancelsOutTheseTrafficGroups.emplace_back(a);
    LogCapture log;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Random::Seed(seed);
        log.Clear();
        if (handler != nullptr) {
            DestroyImmediate(&handler->gameObject());
        }
        Start();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "TrafficLightGroup A includes itself as a canceled out traffic "
                                 "group."));
        // Drawn first, B is green only until A is drawn and cancels it.
        EXPECT_TRUE(a->Passable);
        EXPECT_FALSE(b->Passable);
    }
}

TEST_F(JunctionTest, OnlyLightsOfAGroupQueueAndOnlyWhileTheHandlerIsActive) {
    RoadTrafficLight* lone = Light("Lone light", {-30, 0, 0});
    Start(10.0f);
    CarThrough(lone);
    handler->HandleTrafficLightCollision(*lightA->GetComponent<BoxCollider>(), *lone);
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
    EXPECT_TRUE(lone->Passable());

    TrafficLightGroup* red = Red();
    handler->gameObject().SetActive(false);
    CarThrough(LightOf(red));
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
    handler->gameObject().SetActive(true);
    // The bus counts like any other traffic.
    GameObject* bus =
        Mover("Bus", "Player", LightOf(red)->transform().position() + glm::vec3(4, 0, 0));
    Drive(bus, LightOf(red)->transform().position());
    ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u);
    EXPECT_EQ(handler->nextTrafficLightGroups.front().Get(), red);
}

TEST_F(JunctionTest, ALightInSeveralGroupsQueuesOneOfThemDrawnAtRandom) {
    // A second group holding light A, conflicting with nothing.
    TrafficLightGroup* both = Group("Turn", {lightA});
    handler = Handler({a, b, both});
    handler->ForceLightsNotPassable(a);
    handler->ForceLightsNotPassable(b);
    handler->ForceLightsNotPassable(both);
    bool drawn[2] = {false, false};
    for (int i = 0; i < 20; ++i) {
        handler->nextTrafficLightGroups.clear();
        handler->HandleTrafficLightCollision(*lightB->GetComponent<BoxCollider>(), *lightA);
        ASSERT_EQ(handler->nextTrafficLightGroups.size(), 1u);
        drawn[handler->nextTrafficLightGroups.front().Get() == a ? 0 : 1] = true;
    }
    EXPECT_TRUE(drawn[0] && drawn[1]);
}

namespace {
// A light that shows its state its own way, as a crossing light does.
class CountingLight : public ComponentBase<CountingLight, TrafficLight> {
public:
    int updates = 0;
    int shown = 0;
    void LightUpdate() override { ++updates; }
    void SwitchLights() override { ++shown; }
};
}  // namespace

TEST_F(LightTest, TheHandlerUpdatesEveryLightEachFramePausedOrNot) {
    auto* light = GameObject::Create("Crossing")->AddComponent<CountingLight>();
    EXPECT_EQ(light->shown, 1) << "shows its state when created";
    TrafficLightGroup* group = Group("Crossing", {light});
    TrafficLightHandler* handler = Handler({group});
    handler->ForceLightsNotPassable(group);
    EXPECT_EQ(light->shown, 2);
    EXPECT_FALSE(light->Passable());
    Frames(5);
    handler->PauseCalculateNextTrafficGroups();
    Frames(5);
    EXPECT_EQ(light->updates, 10);
}
