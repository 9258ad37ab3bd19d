#include "traffic/TrafficCar.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LightFixture.h"
#include "TrafficFixture.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "traffic/Pedestrian.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrainTrafficLight.h"

using namespace Traffic;
using engine::GameObject;

namespace {

constexpr float kFrame = 0.05f;

// Remembers whether anything at all ran into its object.
class Bumped : public engine::ComponentBase<Bumped> {
public:
    int count = 0;
    void OnCollisionEnter(engine::Collision&) override { ++count; }
};

// A car at the origin heading along +z down a 1 km line, with a kinematic body and a collider
// on layer 0 (outside the obstacle mask), driven frame by frame as the manager would.
class TrafficCarTest : public TrafficTest {
protected:
    TrafficCar* Car(float speed, TrafficManager* manager = nullptr) {
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({0, 0, 1000});
        AddLine(a, a, b);
        GameObject* object = GameObject::Create("Car");
        object->AddComponent<engine::BoxCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* car = object->AddComponent<TrafficCar>();
        car->movementSpeed = speed;
        car->Initialize(a, nullptr, manager);
        return car;
    }

    // A car 4 long (its nose 2 ahead of its middle) starting at `start` on the lines there.
    static TrafficCar* CarAt(WayPoint* start, float speed) {
        GameObject* object = GameObject::Create("Car");
        object->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* car = object->AddComponent<TrafficCar>();
        car->movementSpeed = speed;
        car->Initialize(start, nullptr, nullptr);
        return car;
    }

    static void Frames(TrafficCar* car, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            car->TrafficUpdate();
        }
    }

    static TrafficLight* Light(bool passable, std::optional<glm::vec3> border = std::nullopt) {
        GameObject* object = GameObject::Create("Light");
        auto* light = object->AddComponent<TrafficLight>();
        light->passable = passable;
        if (border) {
            GameObject* point = GameObject::Create("Border");
            point->transform().SetPosition(*border);
            light->border = &point->transform();
        }
        return light;
    }

    static GameObject* Obstacle(const glm::vec3& position, int layer) {
        GameObject* object = GameObject::Create("Obstacle");
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }

    static std::shared_ptr<engine::AudioClip> Horn() {
        const std::vector<float> samples(100, 0.0f);
        return engine::AudioClip::Create("horn", samples, 1, 1000);
    }
};

// The braking rate on arrival at a red light: twice the distance to its border, or the current
// rate when there is no border or no sensible distance.
TEST_F(TrafficCarTest, ARedLightSetsTheBrakingRateFromTheDistanceToItsBorder) {
    struct Case {
        const char* name;
        float speed;
        std::optional<glm::vec3> border;
        float expectedRate;
    };
    const Case cases[] = {
        {"border 4 ahead", 10.0f, glm::vec3(0, 0, 4), 8.0f},
        {"border 20 ahead", 10.0f, glm::vec3(0, 0, 20), 40.0f},
        {"no border", 10.0f, std::nullopt, 25.0f},
        {"standing on the border", 10.0f, glm::vec3(0, 0, 0), 25.0f},
        {"standing still", 0.0f, glm::vec3(0, 0, 4), 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        TrafficCar* car = Car(c.speed);
        TrafficLight* red = Light(false, c.border);
        car->EnteredTrafficLight(red);
        engine::Engine::Step(0.0f);
        car->TrafficUpdate();
        EXPECT_TRUE(car->stoppingForLight);
        EXPECT_EQ(car->currentStoppingForTrafficLight.Get(), red);
        EXPECT_EQ(car->targetSpeed, 0.0f);
        EXPECT_FLOAT_EQ(car->speedIncreasePerSecond, c.expectedRate);
    }
}

TEST_F(TrafficCarTest, CarBrakesToAStandstillAtRedAndAcceleratesBackAtGreen) {
    TrafficCar* car = Car(10.0f);
    TrafficLight* red = Light(false, glm::vec3(0, 0, 5));  // brakes at 10 units/s²
    car->EnteredTrafficLight(red);
    Frames(car, 0.5f);
    EXPECT_NEAR(car->movementSpeed, 5.0f, 1e-4f);
    Frames(car, 0.5f);
    EXPECT_EQ(car->movementSpeed, 0.0f);
    Frames(car, 1.0f);  // waits, without going backwards
    EXPECT_EQ(car->movementSpeed, 0.0f);
    const float stoppedAt = car->transform().position().z;
    Frames(car, 1.0f);
    EXPECT_EQ(car->transform().position().z, stoppedAt);

    // The light changes while the car stands in it: the rate chosen on arrival stays.
    car->transform().SetPosition({0, 0, 4});
    red->passable = true;
    TrafficLight* second = Light(false, glm::vec3(0, 0, 100));
    car->EnteredTrafficLight(second);
    Frames(car, kFrame);
    EXPECT_TRUE(car->stoppingForLight);
    EXPECT_EQ(car->currentStoppingForTrafficLight.Get(), second);
    EXPECT_FLOAT_EQ(car->speedIncreasePerSecond, 10.0f);

    // Every light it is inside green: back to the authored speed at the initial rate.
    second->passable = true;
    Frames(car, 0.2f);
    EXPECT_FALSE(car->stoppingForLight);
    EXPECT_EQ(car->currentStoppingForTrafficLight.Get(), nullptr);
    EXPECT_EQ(car->targetSpeed, 10.0f);
    EXPECT_EQ(car->speedIncreasePerSecond, 25.0f);
    EXPECT_NEAR(car->movementSpeed, 5.0f, 1e-4f);
    Frames(car, 1.0f);
    EXPECT_EQ(car->movementSpeed, 10.0f);  // and not beyond
}

TEST_F(TrafficCarTest, CarStopsForTheFirstRedLightInEntryOrder) {
    TrafficCar* car = Car(10.0f);
    TrafficLight* green = Light(true);
    TrafficLight* firstRed = Light(false, glm::vec3(0, 0, 2));
    TrafficLight* secondRed = Light(false, glm::vec3(0, 0, 50));
    car->EnteredTrafficLight(green);
    car->EnteredTrafficLight(firstRed);
    car->EnteredTrafficLight(secondRed);
    car->EnteredTrafficLight(firstRed);  // listed once
    ASSERT_EQ(car->currentTrafficLights.size(), 3u);
    Frames(car, kFrame);
    EXPECT_EQ(car->currentStoppingForTrafficLight.Get(), firstRed);
    EXPECT_FLOAT_EQ(car->speedIncreasePerSecond, 4.0f);

    car->LeftTrafficLight(firstRed);
    ASSERT_EQ(car->currentTrafficLights.size(), 2u);
    Frames(car, kFrame);
    EXPECT_EQ(car->currentStoppingForTrafficLight.Get(), secondRed);
}

// The ray looks one second's travel ahead of the nose and a little more, from one unit up, for
// objects on layers 9 and 14.
TEST_F(TrafficCarTest, ObstacleAheadOnAnObstacleLayerHaltsTheCarAtTheNextCheck) {
    struct Case {
        const char* name;
        float distance;
        int layer;
        bool halts;
    };
    const Case cases[] = {
        {"layer 9, close", 5.0f, 9, true},
        {"layer 14, close", 5.0f, 14, true},
        {"layer 0", 5.0f, 0, false},
        {"layer 8", 5.0f, 8, false},
        {"layer 9, beyond one second's travel", 30.0f, 9, false},
        // The reach counts from the nose (2 units ahead of the middle here) and leaves a stand-off
        // of 2: what stands within a second's travel of the nose would be hit before the next
        // check, or touched when the check comes a frame late.
        {"layer 9, within a second's travel of the nose and the stand-off", 13.5f, 9, true},
        {"layer 9, beyond a second's travel of the nose and the stand-off", 14.5f, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        TrafficCar* car = Car(10.0f);
        car->gameObject().GetComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
        Obstacle({0, 1, c.distance + 10.0f}, c.layer);  // the car covers 10 units before the check
        Frames(car, 0.25f);
        EXPECT_TRUE(car->move) << "checked before the interval was up";
        Frames(car, 0.75f);
        EXPECT_EQ(car->move, !c.halts);
        EXPECT_FLOAT_EQ(car->timeTillNextRayCast, 1.0f);
    }
}

// On a turn the car looks along its line, not straight on: what stands beside the turn (the bus
// waiting in the next lane) does not hold it; what stands on the turn, or on the straight after
// it within reach, does.
TEST_F(TrafficCarTest, OnATurnTheCarLooksAlongItsLine) {
    struct Case {
        const char* name;
        glm::vec3 obstacle;
        bool halts;
    };
    const Case cases[] = {
        {"straight on, beside the turn", {0, 1, 10}, false},
        {"on the turn", {4.5f, 1, 9.25f}, true},
        {"after the turn, within reach", {9, 1, 10}, true},
        {"after the turn, beyond reach", {16, 1, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        // Heading +z, a quarter turn to the right onto +x, then straight on.
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({40, 0, 10});
        AddLine(
            a, a, b,
            {Shaping({0, 0, 3}), Shaping({1, 0, 6}), Shaping({3, 0, 8.5f}), Shaping({6, 0, 10})});
        // Reaches 18 units along the line, to x = 11.3 after the turn.
        TrafficCar* car = CarAt(a, 14.0f);
        Obstacle(c.obstacle, 9);
        engine::Engine::Step(kFrame);  // the bodies take their places
        EXPECT_EQ(car->CheckForObstacles(), c.halts);
    }
}

// Near its line's end the car looks on along the lines it may take from there, not straight on:
// what has just turned out of the junction ahead holds it; what stands where no line leads does
// not.
TEST_F(TrafficCarTest, AtItsLinesEndTheCarLooksAlongTheLinesItMayTakeNext) {
    struct Case {
        const char* name;
        glm::vec3 obstacle;
        bool halts;
    };
    const Case cases[] = {
        {"on the turn out of the line's end", {6, 1, 11}, true},
        {"straight on, where no line leads", {0, 1, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        // Heading +z to a stop line 5 ahead, where the only way on is a turn to the right.
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({0, 0, 5});
        WayPoint* c2 = Node({30, 0, 12});
        AddLine(a, a, b);
        AddLine(b, b, c2, {Shaping({2, 0, 9}), Shaping({6, 0, 11})});
        TrafficCar* car = CarAt(a, 10.0f);  // 14 ahead of the middle: 9 beyond the stop line
        Obstacle(c.obstacle, 9);
        engine::Engine::Step(kFrame);
        EXPECT_EQ(car->CheckForObstacles(), c.halts);
    }
}

TEST_F(TrafficCarTest, HaltedCarStandsAtLeastUntilTheNextClearCheck) {
    TrafficCar* car = Car(10.0f);
    GameObject* obstacle = Obstacle({0, 1, 5}, 9);
    EXPECT_TRUE(car->CheckForObstacles());
    EXPECT_FALSE(car->move);
    const glm::vec3 haltedAt = car->transform().position();
    engine::DestroyImmediate(obstacle);
    Frames(car, 0.9f);
    EXPECT_FALSE(car->move);
    EXPECT_EQ(car->transform().position(), haltedAt);
    Frames(car, 0.15f);
    EXPECT_TRUE(car->move);
    Frames(car, 0.5f);
    EXPECT_GT(car->transform().position().z, haltedAt.z + 4.0f);
}

TEST_F(TrafficCarTest, CarStandingStillSeesNoObstacle) {
    TrafficCar* car = Car(0.0f);
    Obstacle({0, 1, 0.5f}, 9);
    car->move = false;
    EXPECT_FALSE(car->CheckForObstacles());
    EXPECT_TRUE(car->move);
}

TEST_F(TrafficCarTest, HornSoundsByChanceOnlyWhenNotStoppingForALight) {
    struct Case {
        const char* name;
        float chance;
        bool horn;
        bool stoppingForLight;
        int expectedHonks;  // of 10 detections
    };
    const Case cases[] = {
        {"always", 1.0f, true, false, 10},
        {"never", 0.0f, true, false, 0},
        {"no horn clip", 1.0f, false, false, 0},
        {"stopping for a light", 1.0f, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        TrafficCar* car = Car(10.0f);
        car->chanceOfHornSound = c.chance;
        if (c.horn) {
            car->hornSound = Horn();
        }
        car->stoppingForLight = c.stoppingForLight;
        Obstacle({0, 1, 5}, 9);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(car->CheckForObstacles());
        }
        EXPECT_EQ(AudioManager::Instance()->SourcesPlayed(), c.expectedHonks);
        const auto sources = car->gameObject().GetComponents<engine::AudioSource>();
        EXPECT_EQ(sources.size(), c.expectedHonks > 0 ? 1u : 0u) << "one source, made on use";
        if (!sources.empty()) {
            EXPECT_EQ(sources.front(), car->myAudioSource.Get());
            EXPECT_EQ(sources.front()->clip, car->hornSound);
            EXPECT_GE(sources.front()->pitch, 0.95f);
            EXPECT_LE(sources.front()->pitch, 1.05f);
            EXPECT_EQ(sources.front()->volume, 1.0f);
        }
    }
}

TEST_F(TrafficCarTest, HornAtEvenChanceSoundsForAboutHalfTheObstacles) {
    TrafficCar* car = Car(10.0f);
    car->hornSound = Horn();
    Obstacle({0, 1, 5}, 9);
    for (int i = 0; i < 400; ++i) {
        car->CheckForObstacles();
    }
    EXPECT_GT(AudioManager::Instance()->SourcesPlayed(), 150);
    EXPECT_LT(AudioManager::Instance()->SourcesPlayed(), 250);
}

// Something is pushed into the standing car; only the bus wrecks it.
TEST_F(TrafficCarTest, OnlyTheBusRunningIntoTheCarStopsItForGood) {
    struct Case {
        const char* tag;
        bool wrecked;
    };
    for (const Case& c : {Case{"Player", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        engine::Engine::Shutdown();
        TrafficCar* car = Car(2.0f);
        auto* bumped = car->gameObject().AddComponent<Bumped>();
        GameObject* other = GameObject::Create("Other");
        other->tag = c.tag;
        other->transform().SetPosition({0, 0, 3});
        other->AddComponent<engine::BoxCollider>();
        auto* body = other->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetVelocity({0, 0, -5});
        for (int i = 0; i < 40 && bumped->count == 0; ++i) {
            engine::Engine::Step(kFrame);
        }
        ASSERT_GT(bumped->count, 0);
        EXPECT_EQ(car->move, !c.wrecked);

        // The other side is taken away; a wrecked car stays where it is all the same.
        engine::DestroyImmediate(other);
        const glm::vec3 at = car->transform().position();
        Frames(car, 5.0f);
        EXPECT_EQ(car->move, !c.wrecked);
        EXPECT_EQ(car->transform().position() == at, c.wrecked);
    }
}

TEST_F(TrafficCarTest, ReusedCarStartsAfreshWithItsInitialRate) {
    TrafficCar* car = Car(10.0f);
    car->EnteredTrafficLight(Light(false, glm::vec3(0, 0, 3)));
    car->move = false;
    Frames(car, 0.5f);
    ASSERT_FLOAT_EQ(car->speedIncreasePerSecond, 6.0f);
    auto* body = car->gameObject().GetComponent<engine::Rigidbody>();
    body->isKinematic = false;
    body->SetVelocity({1, 2, 3});

    car->Initialize(Node({0, 0, 0}), nullptr, nullptr);
    EXPECT_EQ(car->speedIncreasePerSecond, 25.0f);
    EXPECT_EQ(car->movementSpeed, 10.0f);
    EXPECT_EQ(car->targetSpeed, 10.0f);
    EXPECT_FALSE(car->stoppingForLight);
    EXPECT_TRUE(car->currentTrafficLights.empty());
    EXPECT_EQ(car->timeTillNextRayCast, 1.0f);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(car->car);
    EXPECT_FALSE(car->pedestrian);
}

// A brand-new car picks its first line before it knows it is a car; once reused, it keeps off
// lines that do not admit cars.
TEST_F(TrafficCarTest, OnlyAReusedCarKeepsOffLinesClosedToCars) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* footpath = Node({0, 0, 10});
    footpath->AllowCars = false;
    AddLine(a, a, footpath);
    auto* car = GameObject::Create("Car")->AddComponent<TrafficCar>();
    car->movementSpeed = 5.0f;
    car->Initialize(a, nullptr, nullptr);
    EXPECT_FALSE(car->reachedEnd);
    EXPECT_EQ(car->targetWayPoint.Get(), footpath);
    car->Initialize(a, nullptr, nullptr);
    EXPECT_TRUE(car->reachedEnd);
}

// A car and a pedestrian each at the end of a line to nowhere hand themselves back.
TEST_F(TrafficCarTest, JourneyEndHandsTheParticipantBackToItsManager) {
    for (const char* kind : {"car", "pedestrian"}) {
        SCOPED_TRACE(kind);
        engine::Engine::Shutdown();
        auto* manager = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
        WayPoint* a = Node({0, 0, 0});
        WayPoint* end = Node({0, 0, 2});
        AddLine(a, a, end);
        GameObject* object = GameObject::Create(kind);
        TrafficClass* traffic = nullptr;
        TrafficManager::TrafficGroup* group = nullptr;
        if (kind == std::string("car")) {
            traffic = object->AddComponent<TrafficCar>();
            group = &manager->carTraffic;
        } else {
            traffic = object->AddComponent<Pedestrian>();
            group = &manager->pedestrianTraffic;
        }
        traffic->movementSpeed = 4.0f;
        traffic->Initialize(a, nullptr, manager);
        group->AddTraffic(traffic);
        for (int i = 0; i < 40 && !traffic->reachedEnd; ++i) {
            engine::Engine::Step(kFrame);
            traffic->TrafficUpdate();
        }
        EXPECT_TRUE(traffic->reachedEnd);
        EXPECT_FALSE(group->Contains(traffic));
        EXPECT_FALSE(object->activeSelf());
    }
}

TEST_F(TrafficCarTest, JourneyEndWithoutAManagerOnlyEnds) {
    auto* car = GameObject::Create("Car")->AddComponent<TrafficCar>();
    car->Initialize(Node({0, 0, 0}), nullptr, nullptr);
    EXPECT_TRUE(car->reachedEnd);
    EXPECT_TRUE(car->gameObject().activeSelf());
}

// The street light tells a car whose collider (here on a child of the car) passes through its
// volume, after doing what every light does.
TEST_F(LightTest, StreetLightTellsACarWhenItEntersAndLeavesItsVolume) {
    RoadTrafficLight* light = Light("Light", {0, 0, 0});
    GameObject* carObject = GameObject::Create("Car");
    carObject->transform().SetPosition({5, 0, 0});
    auto* body = carObject->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* car = carObject->AddComponent<TrafficCar>();
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform().SetParent(&carObject->transform(), false);
    bumper->AddComponent<engine::BoxCollider>();
    std::vector<size_t> listedWhenTheLightHeard;
    light->TrafficLightCollisonEvent.AddListener(
        this, [&](engine::Collider&, Traffic::TrafficLight&) {
            listedWhenTheLightHeard.push_back(car->currentTrafficLights.size());
        });

    Drive(carObject, {0, 0, 0});
    ASSERT_EQ(car->currentTrafficLights.size(), 1u);
    EXPECT_EQ(car->currentTrafficLights.front().Get(), light);
    EXPECT_EQ(listedWhenTheLightHeard, std::vector<size_t>{0u});
    Drive(carObject, {-5, 0, 0});
    EXPECT_TRUE(car->currentTrafficLights.empty());

    // A body without a car passes through unnoticed by the car.
    Drive(carObject, {0, 0, 0});
    GameObject* crate = Mover("Crate", "Untagged", {0, 0, 5});
    Drive(crate, {0, 0, 0});
    EXPECT_EQ(car->currentTrafficLights.size(), 1u);
    EXPECT_EQ(listedWhenTheLightHeard.size(), 3u);
}

// A level crossing's light tells cars as a street light does, so cars wait at a closed crossing.
TEST_F(LightTest, CrossingLightTellsACarWhenItEntersAndLeavesItsVolume) {
    GameObject* lightObject = GameObject::Create("Crossing light");
    auto* volume = lightObject->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    auto* light = lightObject->AddComponent<Traffic::TrainTrafficLight>();
    GameObject* carObject = GameObject::Create("Car");
    auto* car = carObject->AddComponent<TrafficCar>();
    auto* bumper = carObject->AddComponent<engine::BoxCollider>();

    light->OnTriggerEnter(*bumper);
    ASSERT_EQ(car->currentTrafficLights.size(), 1u);
    EXPECT_EQ(car->currentTrafficLights.front().Get(), light);
    light->OnTriggerExit(*bumper);
    EXPECT_TRUE(car->currentTrafficLights.empty());
}

}  // namespace

// Two cars each standing in the other's way (both half across a junction when its lights
// changed) would wait for ever: the second to look finds the ring and squeezes past. A car
// behind another in a queue still waits.
TEST_F(TrafficCarTest, CarsInEachOthersWayDoNotWaitForEverButAQueueWaits) {
    // A car on layer 9 (which cars look out for) driving from `start` towards `end`.
    auto car = [this](glm::vec3 start, glm::vec3 end) {
        WayPoint* from = Node(start);
        WayPoint* to = Node(end);
        AddLine(from, from, to);
        GameObject* object = GameObject::Create("Car");
        object->SetLayer(9);
        object->AddComponent<engine::BoxCollider>()->size = {1.8f, 2.6f, 4.0f};  // up to the ray
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        TrafficCar* made = object->AddComponent<TrafficCar>();
        made->movementSpeed = 10.0f;
        made->Initialize(from, nullptr, nullptr);
        return made;
    };
    TrafficCar* a = car({0, 0, 0}, {0, 0, 1000});
    TrafficCar* b = car({0, 0, 9}, {0, 0, -1000});
    engine::Engine::Step(kFrame);  // the bodies take their places

    EXPECT_TRUE(a->CheckForObstacles());
    EXPECT_EQ(a->blockedBy.Get(), b);
    EXPECT_FALSE(b->CheckForObstacles()) << "b is in a's way and a in b's: b goes on";
    EXPECT_TRUE(b->move);
    EXPECT_FALSE(a->move);

    // Behind a car that waits for something else, a car waits too.
    TrafficCar* c = car({0, 0, -7}, {0, 0, 1000});
    a->blockedBy = nullptr;
    engine::Engine::Step(kFrame);
    EXPECT_TRUE(c->CheckForObstacles());
    EXPECT_FALSE(c->move);
}
