/*
 * Checks how a participant picks a line at a way point, follows its shaping points to the end node
 * and stops there. Each test lays out a small network with the fixture's helpers, calls Initialize
 * and then mostly drives Move by hand with its own time step, so distances follow from speed times
 * step. Lines and kind flags have to be in place before Initialize, because that call already
 * chooses the line and may end the journey at once.
 */
#include "traffic/TrafficClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrafficFixture.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

using namespace Traffic;

namespace {

// Compares by distance, so the tolerance covers the whole vector. A NaN component fails as well,
// since no comparison with NaN is true.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(engine::Vectors::Distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class TrafficClassTest : public TrafficTest {
protected:
    // Sets the speed before Initialize runs, which records it as the base speed.
    TrafficClass* Participant(float speed) {
        auto* traffic = engine::GameObject::Create("Car")->AddComponent<TrafficClass>();
        traffic->movementSpeed = speed;
        traffic->rotationSpeed = 2.0f;
        return traffic;
    }
    static glm::vec3 Position(const TrafficClass* traffic) {
        return traffic->transform().position();
    }
};

TEST_F(TrafficClassTest, LineWithoutShapingPointsIsTravelledStraightToItsEnd) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* b = Node({10, 0, 0});
    AddLine(a, a, b);
    TrafficClass* car = Participant(5.0f);
    car->Initialize(a, nullptr, nullptr);

    ExpectNear(car->targetPosition, {10, 0, 0});
    ExpectNear(car->transform().forward(), {1, 0, 0});  // faces its target at once
    car->Move(1.0f);
    // 5 units per second for 1 second covers half of the 10 units; the second step covers the
    // rest.
    ExpectNear(Position(car), {5, 0, 0});
    car->Move(1.0f);
    ExpectNear(Position(car), {10, 0, 0});
}

// Each step ends on the point it would pass, and the next step takes the next point only: two
// points at one place cost two steps.
TEST_F(TrafficClassTest, ShapingPointsAreVisitedInOrderOnePointPerStep) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* b = Node({5, 0, 0});
    AddLine(a, a, b, {Shaping({0, 0, 5}), Shaping({5, 0, 5}), Shaping({5, 0, 5})});
    // Speed 100 over 0.1 s allows 10 units, more than the 5 units of the longest leg, so each step
    // is cut short at its target.
    TrafficClass* car = Participant(100.0f);
    car->Initialize(a, nullptr, nullptr);

    const std::vector<glm::vec3> expected = {{0, 0, 5}, {5, 0, 5}, {5, 0, 5}, {5, 0, 0}, {5, 0, 0}};
    // The index moves on in the step after an arrival: the first step ends on point 0 with the
    // index still 0. Index 3 is past the three shaping points, so that step heads for the end
    // node, and the fifth only notices the arrival there.
    const std::vector<int> expectedIndex = {0, 1, 2, 3, 4};
    for (size_t step = 0; step < expected.size(); ++step) {
        car->Move(0.1f);
        SCOPED_TRACE(step);
        ExpectNear(Position(car), expected[step]);
        EXPECT_EQ(car->bezierIndex, expectedIndex[step]);
        EXPECT_FALSE(std::isnan(Position(car).x));
    }
    EXPECT_TRUE(car->reachedEnd);  // the end node offers no line
}

TEST_F(TrafficClassTest, PointCountsAsReachedOnlyWithinATenthOfAUnit) {
    struct Case {
        float offset;
        bool reached;
    };
    for (const Case& c :
         {Case{0.0f, true}, Case{0.09f, true}, Case{0.11f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.offset);
        // SetUp runs once per test, not per case, so the world is cleared here.
        engine::Engine::Shutdown();
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({0, 0, 20});
        BezierPoint* first = Shaping({0, 0, 10});
        AddLine(a, a, b, {first});
        // Speed zero keeps the car where it is placed, so only the reach check can change its
        // target.
        TrafficClass* car = Participant(0.0f);
        car->Initialize(a, nullptr, nullptr);
        // Offset 0.09 puts the car at z 9.91, close enough for the target to move on to the end
        // node at z 20. Offset 0.11 puts it at 9.89 and the target stays at z 10.
        car->transform().SetPosition({0, 0, 10.0f - c.offset});

        car->Move(0.1f);
        EXPECT_EQ(car->targetBezier == first, !c.reached);
        ExpectNear(car->targetPosition, c.reached ? glm::vec3(0, 0, 20) : glm::vec3(0, 0, 10));
    }
}

TEST_F(TrafficClassTest, AtSpeedZeroStaysAndKeepsTurningTowardsItsTarget) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* b = Node({10, 0, 0});
    AddLine(a, a, b);
    TrafficClass* car = Participant(0.0f);
    car->Initialize(a, nullptr, nullptr);
    // Turned 90 degrees off its target, as Initialize had already made it face that way.
    car->transform().SetRotation(engine::Rotation::LookRotation({0, 0, 1}));
    engine::Engine::Step(0.1f);  // the turn uses the frame's time step

    // Measured after the engine step, so the comparison covers the turn of the one Move alone.
    float before = engine::Vectors::Angle(car->transform().forward(), {1, 0, 0});
    car->Move(0.1f);
    float after = engine::Vectors::Angle(car->transform().forward(), {1, 0, 0});
    ExpectNear(Position(car), {0, 0, 0});
    ExpectNear(car->targetPosition, {10, 0, 0});
    EXPECT_LT(after, before);
}

TEST_F(TrafficClassTest, StandingStillOnTheTargetDoesNotDivideByZero) {
    WayPoint* here = Node({3, 0, 4});
    auto* mover = engine::GameObject::Create("Cart")->AddComponent<MoveableClass>();
    mover->Initialize(here, nullptr, nullptr);
    // Placed exactly on its node, the mover has no distance to cover. A direction divided by that
    // zero length would be NaN, which ExpectNear rejects.
    mover->transform().SetPosition({3, 0, 4});

    mover->Move(0.1f);
    ExpectNear(mover->transform().position(), {3, 0, 4});
}

TEST_F(TrafficClassTest, ReusedParticipantStartsAtItsAuthoredSpeed) {
    WayPoint* a = Node({0, 0, 0});
    AddLine(a, a, Node({10, 0, 0}));
    TrafficClass* walker = Participant(3.0f);
    // The base speed is infinite until the first Initialize sets it to 3; the second finds a speed
    // of 8 and goes back to 3.
    EXPECT_TRUE(std::isinf(walker->baseMovementSpeed));

    walker->Initialize(a, nullptr, nullptr);
    walker->movementSpeed = 8.0f;  // panicking
    walker->Initialize(a, nullptr, nullptr);
    EXPECT_FLOAT_EQ(walker->movementSpeed, 3.0f);
    EXPECT_FLOAT_EQ(walker->baseMovementSpeed, 3.0f);
}

TEST_F(TrafficClassTest, NodeWithoutAUsableLineEndsTheJourney) {
    enum class Kind { None, Car, Pedestrian, Train };
    enum class Broken {
        NoLines,
        NoStart,
        NoEnd,
        EndClosedToCars,
        StartClosedToPeople,
        EndClosedToTrains
    };
    struct Case {
        const char* name;
        Kind kind;
        Broken broken;
        bool ends;
    };
    // The last two cases show that a closure binds only the kind it names: a pedestrian, or a
    // participant of no kind, still enters a node closed to cars.
    const Case cases[] = {
        {"no lines", Kind::Car, Broken::NoLines, true},
        {"line without start", Kind::Car, Broken::NoStart, true},
        {"line without end", Kind::None, Broken::NoEnd, true},
        {"car into a node closed to cars", Kind::Car, Broken::EndClosedToCars, true},
        {"pedestrian out of a node closed to people", Kind::Pedestrian, Broken::StartClosedToPeople,
         true},
        {"train into a node closed to trains", Kind::Train, Broken::EndClosedToTrains, true},
        {"pedestrian into a node closed to cars", Kind::Pedestrian, Broken::EndClosedToCars, false},
        {"no kind into a node closed to cars", Kind::None, Broken::EndClosedToCars, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({10, 0, 0});
        if (c.broken != Broken::NoLines) {
            // The line stays listed on the node with one end null, so it must be passed over
            // rather than followed.
            AddLine(a, c.broken == Broken::NoStart ? nullptr : a,
                    c.broken == Broken::NoEnd ? nullptr : b);
        }
        b->AllowCars = c.broken != Broken::EndClosedToCars;
        b->AllowTrains = c.broken != Broken::EndClosedToTrains;
        a->AllowPedestrians = c.broken != Broken::StartClosedToPeople;
        TrafficClass* traffic = Participant(1.0f);
        traffic->car = c.kind == Kind::Car;
        traffic->pedestrian = c.kind == Kind::Pedestrian;
        traffic->train = c.kind == Kind::Train;

        traffic->Initialize(a, nullptr, nullptr);
        EXPECT_EQ(traffic->reachedEnd, c.ends);
        EXPECT_EQ(traffic->CurrentLine() == nullptr, c.ends);
        // The flag stays set even when the journey ends, so reachedEnd is what tells the two
        // outcomes apart.
        EXPECT_TRUE(traffic->move);
    }
}

TEST_F(TrafficClassTest, CarsSplitEvenlyOverTheLinesOpenToThem) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* closed = Node({10, 0, 0});
    closed->AllowCars = false;
    WayPoint* left = Node({0, 0, 10});
    WayPoint* right = Node({0, 0, -10});
    AddLine(a, a, closed);
    AddLine(a, a, left);
    AddLine(a, a, right);
    TrafficClass* car = Participant(1.0f);
    car->car = true;

    int toLeft = 0;
    int toRight = 0;
    for (int i = 0; i < 400; ++i) {
        car->Initialize(a, nullptr, nullptr);
        // Has to stop the test, because the count below takes any node other than left for right.
        ASSERT_NE(car->targetWayPoint.Get(), closed);
        (car->targetWayPoint.Get() == left ? toLeft : toRight) += 1;
    }
    // An even split gives about 200 each. Were the closed line's share handed to one neighbour,
    // the other would get about 133 and fail.
    EXPECT_GT(toLeft, 150);
    EXPECT_GT(toRight, 150);
}

TEST_F(TrafficClassTest, AfterTheEndArrivalsPickNoNewLine) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* b = Node({1, 0, 0});
    AddLine(a, a, b);
    TrafficClass* car = Participant(100.0f);
    car->Initialize(a, nullptr, nullptr);
    // The first step lands on the end node; the second notices the arrival, finds no line and ends
    // the journey.
    car->Move(0.1f);
    car->Move(0.1f);
    ASSERT_TRUE(car->reachedEnd);

    AddLine(b, b, Node({50, 0, 0}));  // a way on opens only after the journey has ended
    for (int i = 0; i < 5; ++i) {
        car->Move(0.1f);
    }
    EXPECT_EQ(car->targetWayPoint.Get(), b);
    // The late line went into the other node's list, so this address still holds.
    EXPECT_EQ(car->CurrentLine(), &a->Lines[0]);
    ExpectNear(Position(car), {1, 0, 0});
}

TEST_F(TrafficClassTest, TargetWithNeitherPointNorNodeIsLoggedAndKept) {
    // Without Initialize the mover has neither a shaping point nor a way point to aim at.
    auto* mover = engine::GameObject::Create("Cart")->AddComponent<MoveableClass>();
    mover->targetPosition = {1, 2, 3};
    engine::LogCapture log;

    mover->CalculateTargetPosition();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Both the targetbezier and the targetposition is null"));
    ExpectNear(mover->targetPosition, {1, 2, 3});
}

}  // namespace
