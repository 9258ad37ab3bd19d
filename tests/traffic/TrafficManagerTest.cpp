/*
 * Runs a TrafficManager through whole engine frames and checks how its car and pedestrian groups
 * fill, empty and pick spawn nodes around the bus. A test places nodes and sets a group's limits
 * before stepping, because spawning and removal take place inside those steps. Where a lost
 * participant must show in the count after a frame, MinAmount first drops to 0. Restart and pause
 * reach the manager through the shared EventSystem.
 */
#include "traffic/TrafficManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "TrafficFixture.h"
#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"
#include "core/events/RestartEvent.h"
#include "engine/log/Log.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficClass.h"

using namespace Traffic;
using Group = TrafficManager::TrafficGroup;
using Quorvane::Events::EventSystem;

namespace {

// A quarter is exact in binary floating point, so four frames add up to exactly 1.0 and the spawn
// frames expected below do not shift through rounding.
constexpr float kFrame = 0.25f;

// Hands itself back to its manager during its own update, as a finished car does.
class QuittingTraffic : public engine::ComponentBase<QuittingTraffic, TrafficClass> {
public:
    // The call comes while the manager is still walking the group that holds this object, so that
    // walk must survive losing an entry. No group is passed, which leaves the lookup to the
    // manager.
    void TrafficUpdate() override { theTrafficManager->RemoveTraffic(this, nullptr); }
};

// A bus at the origin, a manager with one car and one pedestrian template (standing still, so
// distances stay as laid out), and spawn nodes placed by each test. Every spawn node sends its
// traffic down a line that starts elsewhere, so spawns never collide with a live line's start
// unless a test wants them to.
class TrafficManagerTest : public TrafficTest {
protected:
    // One test also calls this by hand after an engine shutdown, so it must renew each pointer the
    // fixture keeps. The pedestrian limits go to 0 to keep walkers out of the car tests; the car
    // group keeps its defaults until Cars is called.
    void SetUp() override {
        TrafficTest::SetUp();
        bus = &engine::GameObject::Create("Bus")->transform();
        network = engine::GameObject::Create("Network")->AddComponent<WayPointManager>();
        elsewhere = Node({0, 0, 1000}, "Elsewhere");
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager>();
        manager->theWayPointManager = network;
        manager->playerCar = bus;
        manager->carTraffic.prefabs = {Template("Car")};
        manager->pedestrianTraffic.prefabs = {Template("Walker")};
        manager->pedestrianTraffic.MinAmount = 0;
        manager->pedestrianTraffic.MaxAmount = 0;
    }

    static TrafficClass* Template(const char* name) {
        auto* traffic = engine::CreateTemplate(name)->AddComponent<TrafficClass>();
        traffic->movementSpeed = 0.0f;
        return traffic;
    }

    // The line starts at the far node and ends 5 beyond the spawn point along z, so a car standing
    // here does not block the node for the next one. A null list means the car list.
    WayPoint* SpawnNode(const glm::vec3& position,
                        std::vector<engine::Ref<WayPoint>>* list = nullptr) {
        WayPoint* node = Node(position, "Spawn");
        AddLine(node, elsewhere, Node(position + glm::vec3(0, 0, 5)));
        (list != nullptr ? *list : network->TrafficCarWayPointList).emplace_back(node);
        return node;
    }

    void Cars(int min, int max, float interval) {
        manager->carTraffic.MinAmount = min;
        manager->carTraffic.MaxAmount = max;
        manager->carTraffic.TimeTillNextSpawns = interval;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(kFrame);
        }
    }

    int LiveCars() const { return manager->carTraffic.AmountOfTrafficInGame(); }

    engine::Transform* bus = nullptr;
    WayPointManager* network = nullptr;
    WayPoint* elsewhere = nullptr;
    TrafficManager* manager = nullptr;
};

TEST_F(TrafficManagerTest, ManagerIsTheSceneInstanceAndGroupsTakeTheirTypes) {
    Frames(1);
    EXPECT_EQ(TrafficManager::Instance(), manager);
    // The cast pins the number behind the car type, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(manager->carTraffic.TheTypeOfTraffic()), 0);
    EXPECT_EQ(manager->pedestrianTraffic.TheTypeOfTraffic(), Group::TypeOfTraffic::Pedestrian);
    EXPECT_EQ(manager->carTraffic.PrefabsLength(), 1);
    EXPECT_FLOAT_EQ(manager->carTraffic.BaseTimeTillNextSpawns(), 5.0f);
}

TEST_F(TrafficManagerTest, MinimumAboveMaximumDistanceIsLogged) {
    manager->pedestrianTraffic.minDistanceToSpawn = 50;
    manager->pedestrianTraffic.maxDistanceToPlayer = 40;
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Minimum distance is bigger than maximum distance for: Pedestrian . "
                             "This is not possible."));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(TrafficManagerTest, NodesAreTakenOnlyInsideTheRingAroundTheBus) {
    struct Case {
        float distance;
        bool withBus;
        bool accepted;
    };
    // With the bus at the origin, the distance is the node's x. Both ends count as inside: 20.0
    // and 100.0 are taken, 19.9 and 100.1 are not. Without a bus there is no ring, so 5 and 500
    // are both accepted.
    const Case cases[] = {{19.9f, true, false}, {20.0f, true, true},   {60.0f, true, true},
                          {100.0f, true, true}, {100.1f, true, false}, {5.0f, false, true},
                          {500.0f, false, true}};
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A single candidate makes the random pick certain, so the result depends on the distance
        // alone.
        network->TrafficCarWayPointList.clear();
        WayPoint* node = SpawnNode({c.distance, 0, 0});
        manager->playerCar = c.withBus ? bus : nullptr;
        EXPECT_EQ(manager->RandomizeLocation(manager->carTraffic) == node, c.accepted);
    }
}

TEST_F(TrafficManagerTest, NodeWhereALiveLineStartsIsRefused) {
    WayPoint* node = Node({50, 0, 0}, "Spawn");
    // Unlike in SpawnNode, the line starts on the node itself, so the first car's line begins
    // exactly where the next car would appear. The group wants five cars but stops at 1.
    AddLine(node, node, Node({50, 0, 20}));
    network->TrafficCarWayPointList.emplace_back(node);
    Cars(5, 5, 0.0f);

    Frames(3);
    EXPECT_EQ(LiveCars(), 1);
    EXPECT_EQ(manager->RandomizeLocation(manager->carTraffic), nullptr);
}

TEST_F(TrafficManagerTest, GroupFillsToItsMinimumAtOnceThenOnePerIntervalUpToItsMaximum) {
    for (int i = 0; i < 8; ++i) {
        SpawnNode({30.0f + 5.0f * static_cast<float>(i), 0, 0});
    }
    Cars(3, 5, 1.0f);  // one timed spawn every 4 frames

    // Frame 1 fills to 3 at once. The fourth frame completes 1.0 second and adds the fourth car,
    // the eighth adds the fifth, and from there the maximum holds the count although more time
    // passes.
    const std::vector<int> expected = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    std::vector<int> counts;
    for (size_t i = 0; i < expected.size(); ++i) {
        Frames(1);
        counts.push_back(LiveCars());
    }
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(manager->carTraffic.TrafficInGame().size(), 5u);
}

TEST_F(TrafficManagerTest, IntervalOfZeroSwitchesTimedSpawningOff) {
    for (int i = 0; i < 4; ++i) {
        SpawnNode({30.0f + 5.0f * static_cast<float>(i), 0, 0});
    }
    Cars(1, 4, 0.0f);
    Frames(40);
    EXPECT_EQ(LiveCars(), 1);
}

TEST_F(TrafficManagerTest, ParticipantBeyondTheMaximumDistanceIsRemovedAndOneAtItStays) {
    struct Case {
        float busX;
        bool withBus;
        bool stays;
    };
    // The car stands at x 50. A bus at -50 is exactly 100 away and keeps it, at -50.5 it is 100.5
    // away and loses it, and with no bus the distance is not judged.
    for (const Case& c :
         {Case{-50.0f, true, true}, Case{-50.5f, true, false}, Case{-500.0f, false, true}}) {
        SCOPED_TRACE(c.busX);
        engine::Engine::Shutdown();
        SetUp();
        SpawnNode({50, 0, 0});
        Cars(1, 1, 0.0f);
        Frames(1);
        ASSERT_EQ(LiveCars(), 1);
        TrafficClass* car = manager->carTraffic.TrafficInGame()[0].Get();
        manager->carTraffic.MinAmount = 0;  // no refill to hide the removal

        bus->SetPosition({c.busX, 0, 0});
        manager->playerCar = c.withBus ? bus : nullptr;
        Frames(1);
        EXPECT_EQ(LiveCars(), c.stays ? 1 : 0);
        // The car pointer stays usable because a removed car is switched off and not destroyed.
        EXPECT_EQ(car->gameObject().activeSelf(), c.stays);
    }
}

TEST_F(TrafficManagerTest, ParticipantDeactivatedElsewhereIsDroppedAtTheNextUpdate) {
    SpawnNode({40, 0, 0});
    SpawnNode({60, 0, 0});
    Cars(2, 2, 0.0f);
    Frames(1);
    ASSERT_EQ(LiveCars(), 2);
    TrafficClass* gone = manager->carTraffic.TrafficInGame()[0].Get();
    manager->carTraffic.MinAmount = 0;

    // Bypasses RemoveTraffic, so the manager has to notice the inactive object by itself.
    gone->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(LiveCars(), 1);
    EXPECT_FALSE(manager->carTraffic.Contains(gone));
}

TEST_F(TrafficManagerTest, ParticipantHandingItselfBackIsFoundInItsGroup) {
    manager->carTraffic.prefabs = {
        engine::CreateTemplate("Quitter")->AddComponent<QuittingTraffic>()};
    SpawnNode({40, 0, 0});
    SpawnNode({60, 0, 0});
    Cars(2, 2, 0.0f);
    // Both cars outlive this frame; they quit in the next one, when the minimum is already 0 and
    // nothing replaces them.
    Frames(1);
    ASSERT_EQ(LiveCars(), 2);
    manager->carTraffic.MinAmount = 0;

    Frames(1);  // both quit during the same walk over the group
    EXPECT_EQ(LiveCars(), 0);
    EXPECT_TRUE(manager->carTraffic.TrafficInGame().empty());
}

TEST_F(TrafficManagerTest, RestartEmptiesBothGroupsAndTheyRefill) {
    for (int i = 0; i < 3; ++i) {
        SpawnNode({30.0f + 10.0f * static_cast<float>(i), 0, 0});
        SpawnNode({-30.0f - 10.0f * static_cast<float>(i), 0, 0},
                  &network->PedestriansWayPointList);
    }
    Cars(2, 2, 0.0f);
    manager->pedestrianTraffic.MinAmount = 2;
    manager->pedestrianTraffic.MaxAmount = 2;
    Frames(1);
    ASSERT_EQ(LiveCars(), 2);
    ASSERT_EQ(manager->pedestrianTraffic.AmountOfTrafficInGame(), 2);
    std::vector<TrafficClass*> before;
    for (const Group* group : {&manager->carTraffic, &manager->pedestrianTraffic}) {
        for (const auto& traffic : group->TrafficInGame()) {
            before.push_back(traffic.Get());
        }
    }

    // Raise delivers the event before it returns: the counts below are read without a frame in
    // between.
    EventSystem::Instance().Raise(RestartEvent());
    EXPECT_EQ(LiveCars(), 0);
    EXPECT_TRUE(manager->pedestrianTraffic.TrafficInGame().empty());
    for (TrafficClass* traffic : before) {
        EXPECT_FALSE(traffic->gameObject().activeSelf());
    }

    Frames(1);
    EXPECT_EQ(LiveCars(), 2);
    EXPECT_EQ(manager->pedestrianTraffic.AmountOfTrafficInGame(), 2);
    size_t pooled = 0;
    // The pool holds live instances as well, so two cars and two walkers give 4, and a refill that
    // created new ones would push the sum higher.
    for (const auto& [name, instances] : PrefabPoolManager::Instance()->trafficPool) {
        pooled += instances.size();
    }
    EXPECT_EQ(pooled, 4u);  // the refill reused the pooled instances
}

TEST_F(TrafficManagerTest, PauseFreezesMovingSpawningAndRemoval) {
    // The fixture's template stands still; without a speed the car would keep its position even if
    // the pause did nothing.
    manager->carTraffic.prefabs[0]->movementSpeed = 2.0f;
    SpawnNode({50, 0, 0});
    SpawnNode({70, 0, 0});
    Cars(1, 2, 0.5f);
    Frames(1);
    ASSERT_EQ(LiveCars(), 1);
    TrafficClass* car = manager->carTraffic.TrafficInGame()[0].Get();
    const glm::vec3 where = car->transform().position();

    // Active refers to the pause, so this stops the traffic, and Inactive further down lets it run
    // again.
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Active));
    bus->SetPosition({-1000, 0, 0});  // far enough to remove everything
    Frames(10);
    EXPECT_EQ(car->transform().position(), where);
    EXPECT_EQ(LiveCars(), 1);
    EXPECT_TRUE(car->gameObject().activeSelf());

    EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Inactive));
    Frames(1);
    EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(TrafficManagerTest, GroupWithoutTemplatesIsSkipped) {
    manager->carTraffic.prefabs.clear();
    SpawnNode({50, 0, 0});
    Frames(3);
    EXPECT_EQ(LiveCars(), 0);
}

TEST_F(TrafficManagerTest, AddingACarOrPedestrianRaisesBothLimits) {
    // Car limits start at their defaults of 10 and 20 and become 11 and 21; the returned value is
    // the new minimum. Pedestrians start from the zeros set in SetUp.
    EXPECT_EQ(manager->AddCar(), 11);
    EXPECT_EQ(manager->carTraffic.MaxAmount, 21);
    EXPECT_EQ(manager->AddPedestrian(), 1);
    EXPECT_EQ(manager->pedestrianTraffic.MaxAmount, 1);
}

}  // namespace
