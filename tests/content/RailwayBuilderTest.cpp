/*
 * Runs the railway frame by frame and checks the train, the level crossing and the depot gate. The
 * fixture opens the scene, finds the schedule and the crossing and holds trains back; a test then
 * lets the schedule send one or switches the crossing by hand. Run follows one train and gathers
 * what it saw in a Journey, which the journey tests judge afterwards. The track runs along z at
 * TrackX and the road along x at RoadZ, so the two meet at the crossing.
 */
#include "content/RailwayBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/GridLayout.h"
#include "content/LevelCatalog.h"
#include "content/TrainFactory.h"
#include "content/TrainSchedule.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "tests/content/ShippedContent.h"
#include "traffic/BaseParkingGate.h"
#include "traffic/ParkingGate.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficTrain.h"
#include "traffic/TrafficTrainCart.h"
#include "traffic/TrainStopHandler.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

using engine::SceneManager;

namespace {

// Simulated time per frame. Results do not depend on how fast the machine runs the test.
constexpr float kStep = 1.0f / 60.0f;

// Drives a car every frame, as the traffic manager drives the cars of its groups.
class Driver : public engine::ComponentBase<Driver> {
public:
    engine::Ref<Traffic::TrafficCar> car;
    void Update() override {
        // The car is set after the component has been added, and the reference may also be empty
        // once the car is gone.
        if (car) {
            car->TrafficUpdate();
        }
    }
};

// The railway of the traffic test scene, opened the way `--traffic-test` opens it.
class RailwayBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        content = LoadShippedContent();
        ASSERT_TRUE(content);
        SceneManager::LoadScene(GameScenes::kTrafficTest);
        // The lookups below come after some frames, so they find the objects of a scene that is
        // already running.
        Seconds(0.1f);
        schedule = engine::FindObjectOfType<TrainSchedule>();
        crossing = engine::FindObjectOfType<Traffic::TrainStopHandler>();
        ASSERT_NE(schedule, nullptr);
        ASSERT_NE(crossing, nullptr);
        // Beyond the number itself, this keeps the gate checks honest: all_of is true for an empty
        // list.
        ASSERT_EQ(crossing->allParkingGates.size(), 2u);
        ASSERT_TRUE(crossing->trainLights);
        // Trains only when a test sends one.
        schedule->timeTillNextTrain = std::numeric_limits<float>::max();
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Seconds(float seconds) {
        // A wait is rounded up to whole frames: 0.11 s is 6.6 frames and runs 7.
        for (float t = 0.0f; t < seconds; t += kStep) {
            engine::Engine::Step(kStep);
        }
    }

    const GridLayout& Grid() const { return content->Grid(); }
    float RoadZ() const { return Grid().SpurJunction().z; }

    // A gate still swinging is neither open nor closed: while it has time left to rotate, this is
    // false for both values of open. A missing gate also gives false.
    bool GatesAtRest(bool open) const {
        return std::all_of(crossing->allParkingGates.begin(), crossing->allParkingGates.end(),
                           [open](const auto& gate) {
                               return gate && gate->currentlyOpened == open &&
                                      gate->timeInSecondsToRotate <= 0.0f;
                           });
    }
    bool LightsPassable() const {
        const auto& lights = crossing->trainLights->theTrafficLightsOfThisGroup;
        return std::all_of(lights.begin(), lights.end(),
                           [](const auto& light) { return light && light->Passable(); });
    }
    // Not the opposite of LightsPassable: with one light passable and another not, both are false.
    // A missing light fails both as well.
    bool LightsRed() const {
        const auto& lights = crossing->trainLights->theTrafficLightsOfThisGroup;
        return std::all_of(lights.begin(), lights.end(),
                           [](const auto& light) { return light && !light->Passable(); });
    }

    // A real traffic car on the depot street's outbound lane, short of the crossing.
    Traffic::TrafficCar* Car() const {
        // The car can start at a way point alone, so the one nearest to this lane's exit is
        // searched for.
        const glm::vec3 wanted =
            Grid().ArmExit(Grid().blocksX, Grid().railwayStreet, GridLayout::Arm::East, 0);
        Traffic::WayPoint* start = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& node :
             engine::FindObjectOfType<Traffic::WayPointManager>()->TrafficCarWayPointList) {
            const float d = glm::distance(node->transform().position(), wanted);
            if (node && d < best) {
                best = d;
                start = node.Get();
            }
        }
        // With no way point at all, best is still the largest float and fails here, as does a
        // nearest one that lies too far from the lane.
        EXPECT_LT(best, 3.0f);
        engine::GameObject* object = engine::GameObject::Create("Test Car");
        object->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.5f, 4.4f};
        // A kinematic body goes where its script puts it; gravity and collisions do not push it.
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* car = object->AddComponent<Traffic::TrafficCar>();
        car->movementSpeed = 9.0f;
        // The car gets its start before the Driver is added, so its first TrafficUpdate already
        // has a way point to go by.
        car->Initialize(start, nullptr, nullptr);
        object->AddComponent<Driver>()->car = car;
        return car;
    }

    // Owns the loaded content, which Grid() reads throughout the test.
    std::unique_ptr<GameContent> content;
    TrainSchedule* schedule = nullptr;
    Traffic::TrainStopHandler* crossing = nullptr;
};

// Extents are half the size of the box, so a cart 10 long gives 5.
float HalfLength(const engine::Bounds& box) {
    return box.extents.z;  // the track runs along z
}

// What one journey of the train looked like from the crossing.
struct Journey {
    // Stays -1 when no train came, so such a run is not mistaken for a train without carts.
    int carts = -1;
    // The counts are frames, looked at once after each step, so one bad moment shows up as at
    // least 1.
    int framesOnRoad = 0;
    int framesOnRoadWithGatesUp = 0;
    int framesOnRoadWithLightsNotRed = 0;
    int cartsOffTrack = 0;
    int cartsOutOfPlace = 0;   // not right behind the vehicle in front
    float clearedAt = -1.0f;   // seconds after departure the last cart left the road
    float reopenedAt = -1.0f;  // seconds after departure the gates were up and the lights dark
};

}  // namespace

// Adds the measuring of whole journeys to the fixture. Run sends one train, watches it until the
// crossing has reopened, then lets it finish so that it can be called again in the same scene.
class RailwayJourneyTest : public RailwayBuilderTest {
protected:
    Journey Run(unsigned seed) {
        // Seeded before the train is made, so the same seed gives the same train and a failure can
        // be repeated.
        engine::Random::Seed(seed);
        Journey journey;
        // With no time left on the countdown the schedule sends the train in the very next frame,
        // and Train() can be asked for it.
        schedule->timeTillNextTrain = 0.0f;
        Seconds(kStep);
        Traffic::TrafficTrain* head = schedule->Train();
        EXPECT_NE(head, nullptr);
        if (head == nullptr) {
            return journey;
        }
        journey.carts = static_cast<int>(head->myTrainCarts.size());
        // A train may come from either end. The sign makes along() grow in the direction of travel
        // with 0 at the road: for a road at z = 100, a locomotive at 20 gets +1 and one at 180
        // gets -1, and both are at -80.
        const float sign = head->transform().position().z < RoadZ() ? 1.0f : -1.0f;
        const auto along = [&](const glm::vec3& p) { return (p.z - RoadZ()) * sign; };
        // Half the road's width and half a metre to spare, so the crossing must be closed slightly
        // before the train touches the road.
        const float road = Grid().Half() + 0.5f;
        const float x = Grid().TrackX();
        float t = 0.0f;
        // The limit ends the test even if the train gets stuck; the times not reached then stay at
        // -1.
        for (; t < 90.0f; t += kStep) {
            engine::Engine::Step(kStep);
            float front = along(head->transform().position()) + HalfLength(head->myBounds);
            float rear = front - 2.0f * HalfLength(head->myBounds);
            if (head->reachedEnd) {
                // Puts the front behind the road, so that a train at its end no longer counts as
                // on it, wherever its carts are.
                front = -std::numeric_limits<float>::max();
            }
            // The vehicle each cart is measured against: the locomotive first, then the cart just
            // checked. This relies on the list running from front to back.
            glm::vec3 ahead = head->transform().position();
            float aheadHalf = HalfLength(head->myBounds);
            for (const auto& cart : head->myTrainCarts) {
                if (!cart) {
                    continue;
                }
                const glm::vec3 p = cart->transform().position();
                const float half = HalfLength(cart->myBounds);
                // Taken before the skip below, so the rear end is right even while the carts'
                // spacing is not judged.
                rear = std::min(rear, along(p) - half);
                if (head->reachedEnd || head->delayTimer > 0.0f) {
                    continue;  // before the start and at the end the carts close up
                }
                journey.cartsOffTrack += std::abs(p.x - x) > 0.05f ? 1 : 0;
                // The distance between the centres less both half lengths is the free space
                // between the vehicles: centres 11.2 apart with halves of 6 and 5 leave 0.2, which
                // passes. A negative gap means they overlap.
                const float gap = (along(ahead) - along(p)) - (aheadHalf + half);
                journey.cartsOutOfPlace += std::abs(gap) > 0.3f ? 1 : 0;
                ahead = p;
                aheadHalf = half;
            }
            // The train reaches from rear to front and the road from -road to road; they overlap
            // when both comparisons hold. With road at 5, a rear at 4 is still on it and one at 6
            // has left.
            const bool onRoad = front > -road && rear < road;
            if (onRoad) {
                ++journey.framesOnRoad;
                // A gate half way down counts as up here, since it is not yet at rest.
                journey.framesOnRoadWithGatesUp += GatesAtRest(false) ? 0 : 1;
                journey.framesOnRoadWithLightsNotRed += LightsRed() ? 0 : 1;
            } else if (journey.framesOnRoad > 0 && journey.clearedAt < 0.0f) {
                // Needs a train that has been on the road, or the time before its arrival would
                // count as cleared. The second condition keeps the first such moment.
                journey.clearedAt = t;
            }
            if (journey.clearedAt >= 0.0f && GatesAtRest(true) && LightsPassable()) {
                journey.reopenedAt = t;
                break;
            }
        }
        // The rest of the journey, so the next one starts from a finished train.
        for (; t < 90.0f && schedule->Running(); t += kStep) {
            engine::Engine::Step(kStep);
        }
        EXPECT_FALSE(schedule->Running());
        return journey;
    }
};

TEST_F(RailwayJourneyTest, CartsFollowTheLocomotiveCloseBehindOnTheTrack) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const Journey journey = Run(seed);
        EXPECT_GE(journey.carts, TrainFactory::kMinCarts) << seed;
        // The upper limit is exclusive: limits of 2 and 5 would allow 2, 3 or 4 carts.
        EXPECT_LT(journey.carts, TrainFactory::kMaxCarts) << seed;
        EXPECT_EQ(journey.cartsOffTrack, 0) << seed;
        EXPECT_EQ(journey.cartsOutOfPlace, 0) << seed;
    }
}

TEST_F(RailwayJourneyTest, CrossingIsClosedWhileTheTrainIsOnTheRoadAndReopensAfterIt) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const Journey journey = Run(seed);
        EXPECT_GT(journey.framesOnRoad, 0) << seed;
        EXPECT_EQ(journey.framesOnRoadWithGatesUp, 0) << seed;
        EXPECT_EQ(journey.framesOnRoadWithLightsNotRed, 0) << seed;
        // Checked first, because a -1 for an event that never came would make the wait below
        // meaningless.
        ASSERT_GE(journey.clearedAt, 0.0f) << seed;
        ASSERT_GE(journey.reopenedAt, 0.0f) << seed;
        const float wait = journey.reopenedAt - journey.clearedAt;
        // The gates may not be up before their delay has passed, and must be up after the delay,
        // the swing and half a second of slack.
        EXPECT_GE(wait, RailwayBuilder::kTimeBeforeGatesOpen) << seed;
        EXPECT_LE(wait, RailwayBuilder::kTimeBeforeGatesOpen + RailwayBuilder::kSwingTime + 0.5f)
            << seed;
    }
}

// The schedule tells how long at the least until the crossing next switches the junction lights
// (when told of a train and when its gates have opened); a driver who trusts it must never be
// caught by a switch that comes sooner.
TEST_F(RailwayBuilderTest, TheCrossingsNextSwitchComesNoSoonerThanForecast) {
    Traffic::TrafficLightHandler* handler = crossing->theTrafficLightHandler.Get();
    ASSERT_NE(handler, nullptr);
    engine::Random::Seed(3);
    schedule->timeTillNextTrain = 1.0f;
    std::vector<std::pair<float, float>> forecasts;  // when, and the seconds forecast then
    std::vector<float> switches;
    // The states before the first frame, so that changes are recorded and not states: trainComing
    // turning true, and the pause of the lights turning false.
    bool told = crossing->trainComing;
    bool paused = handler->pauseTrafficLightSwitch;
    for (float t = 0.0f; t < 150.0f; t += kStep) {
        // The forecast is read before the step and a switch noticed after it, both under the same
        // t, so a switch in the very next frame counts as 0 seconds away.
        forecasts.emplace_back(t, schedule->SecondsTillCrossingSwitches());
        engine::Engine::Step(kStep);
        if (crossing->trainComing && !told) {
            switches.push_back(t);
        }
        if (paused && !handler->pauseTrafficLightSwitch) {
            switches.push_back(t);
        }
        told = crossing->trainComing;
        paused = handler->pauseTrafficLightSwitch;
    }
    ASSERT_GE(switches.size(), 2u) << "a train was told of and the gates opened after it";
    int late = 0;
    for (const auto& [when, forecast] : forecasts) {
        // The switches were added in order of time, as the binary search needs. It finds the first
        // one at or after the forecast; later forecasts have nothing to be compared with.
        const auto next = std::lower_bound(switches.begin(), switches.end(), when);
        // A forecast that is too short is allowed, one that is too long is not: 5 s forecast at 10
        // s with a switch at 14 s fails, since it exceeds 4 s and the two frames of tolerance.
        if (next != switches.end() && forecast > *next - when + 2.0f * kStep) {
            ADD_FAILURE() << "at " << when << " s the forecast was " << forecast
                          << " s, the switch came at " << *next << " s";
            // Stops at the fourth failure, since one wrong stretch would otherwise report every
            // frame in it.
            if (++late > 3) {
                break;
            }
        }
    }
}

TEST_F(RailwayBuilderTest, CarWaitsBeforeTheClosedCrossingAndDrivesOnOnceItReopens) {
    Traffic::TrafficCar* car = Car();
    Seconds(0.2f);
    // The crossing is closed by hand, without a train, so the car reacts to gates and lights
    // alone.
    crossing->ActivateTrainBehaviours();
    Seconds(8.0f);
    EXPECT_TRUE(GatesAtRest(false));
    EXPECT_TRUE(LightsRed());
    EXPECT_FLOAT_EQ(car->movementSpeed, 0.0f);
    // Its nose short of the lowered boom, 4 m from the track, but at the crossing.
    const float stopped = car->transform().position().x;
    // The car drives towards larger x, and 2.2 is half its length of 4.4, so this is the position
    // of its nose.
    EXPECT_LT(stopped + 2.2f, Grid().TrackX() - 4.0f);
    EXPECT_GT(stopped, Grid().TrackX() - 12.0f);

    crossing->DeactivateTrainBehaviours();
    // The delay, the swing and a little slack: by then the gates must have come to rest.
    Seconds(RailwayBuilder::kTimeBeforeGatesOpen + RailwayBuilder::kSwingTime + 0.2f);
    EXPECT_TRUE(GatesAtRest(true));
    EXPECT_TRUE(LightsPassable());
    Seconds(4.0f);
    EXPECT_GT(car->transform().position().x, Grid().TrackX() + 3.0f);
}

TEST_F(RailwayBuilderTest, BarriersSwingDownAcrossTheRoadAndBackUp) {
    // The boom's far end: low over the road when closed, high above it when open.
    auto tipHeight = [](const Traffic::BaseParkingGate& gate) {
        const engine::Transform& pivot = *gate.parkingGate;
        // The boom points along the pivot's own z axis, so turning the pivot raises or lowers this
        // point, 4 units out.
        return pivot.TransformPoint({0.0f, 0.0f, 4.0f}).y;
    };
    for (const auto& gate : crossing->allParkingGates) {
        EXPECT_GT(tipHeight(*gate), 4.0f);
    }
    crossing->ActivateTrainBehaviours();
    Seconds(RailwayBuilder::kTimeBeforeGatesClose + RailwayBuilder::kSwingTime + 0.2f);
    for (const auto& gate : crossing->allParkingGates) {
        EXPECT_NEAR(tipHeight(*gate), 1.05f, 0.05f);
        // Half the road's width along the boom, which from the roadside is the middle of the road.
        const glm::vec3 tip = gate->parkingGate->TransformPoint({0.0f, 0.0f, Grid().Half()});
        EXPECT_NEAR(tip.z, RoadZ(), 1.0f);  // across the approach lanes to the middle
    }
}

TEST_F(RailwayBuilderTest, DepotGateOpensForTheBusOnlyAndClosesAfterItLeft) {
    auto* gate = engine::FindObjectOfType<Traffic::ParkingGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->currentlyOpened);
    const GridLayout::Area yard = Grid().Yard();
    const float z = Grid().PadCentre().z;
    auto mover = [](const std::string& tag, glm::vec3 at) {
        engine::GameObject* object = engine::GameObject::Create(tag + " mover");
        // The tag is what sets the bus apart from the stranger; box and body are the same for
        // both.
        object->tag = tag;
        object->transform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->size = {2.5f, 3.0f, 2.5f};
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return object;
    };
    engine::GameObject* stranger = mover("Untagged", {yard.min.x - 5.0f, 1.5f, z});
    Seconds(0.5f);
    EXPECT_FALSE(gate->currentlyOpened);
    // The stranger is removed first, so that the gate's opening can be put down to the bus alone.
    engine::Destroy(stranger);
    // The bus starts far off and is then moved to the very spot where the stranger stood, so it
    // arrives at the gate rather than appearing there.
    engine::GameObject* bus = mover("Player", {yard.min.x - 30.0f, 1.5f, z});
    Seconds(0.2f);
    bus->transform().SetPosition({yard.min.x - 5.0f, 1.5f, z});
    Seconds(0.2f);
    EXPECT_TRUE(gate->currentlyOpened);
    // Now past the gate and inside the yard. The gate must not drop at once, so it is looked at
    // again shortly after.
    bus->transform().SetPosition({yard.min.x + 15.0f, 1.5f, z});
    Seconds(0.2f);
    EXPECT_TRUE(gate->currentlyOpened);
    // Two seconds for the gate to begin closing, then its swing and some slack.
    Seconds(2.0f + RailwayBuilder::kSwingTime + 0.2f);
    EXPECT_FALSE(gate->currentlyOpened);
}
