/*
 * Runs the traffic test scene with the shipped content and checks what lives in it. The fixture
 * loads the content, opens the scene and steps the engine by hand at a fixed 60 frames a second,
 * so the tests decide how much game time passes. Some tests look only at the templates held by the
 * content, while others let the traffic run and read the live groups through TrafficManager. The
 * buttons are pressed through the UI system, and their effect is read back from the traffic and
 * the camera.
 */
#include "content/TrafficTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "camera/CameraMove.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/LevelCatalog.h"
#include "content/TrafficCarFactory.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/GameObjectQueries.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiSystem.h"
#include "tests/content/ShippedContent.h"
#include "traffic/Pedestrian.h"
#include "traffic/RoadTrafficLight.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficClass.h"
#include "traffic/TrafficLightHandler.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrainTrafficLight.h"
#include "traffic/WayPoint.h"

using engine::SceneManager;
using Traffic::TrafficManager;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The traffic test scene opened the way `--traffic-test` opens it, with the shipped content.
class TrafficTestSceneTest : public ::testing::Test {
protected:
    // The order matters: LoadShippedContent also installs the in-memory save and the build list,
    // which must be in place before the scene is opened by name. The scene then gets about six
    // frames before the manager is looked up.
    void SetUp() override {
        engine::Engine::Shutdown();
        content = LoadShippedContent();
        ASSERT_TRUE(content);
        SceneManager::LoadScene(GameScenes::kTrafficTest);
        Seconds(0.1f);
        traffic = TrafficManager::Instance();
        ASSERT_NE(traffic, nullptr);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Advances the game in whole frames of kStep: half a second is about 30 steps. Rounding in the
    // running sum can add a frame, so checks on distances need some tolerance.
    static void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            engine::Engine::Step(kStep);
        }
    }

    // Members are destroyed after TearDown, so the content outlives the engine's shutdown. The
    // manager pointer is not owned here and is for use within the test body only.
    std::unique_ptr<GameContent> content;
    TrafficManager* traffic = nullptr;
};

}  // namespace

TEST_F(TrafficTestSceneTest, CarsAndPedestriansFillTheDistrictOnTheirOwnLines) {
    Seconds(3.0f);
    struct Group {
        const char* name;
        // A reference, so the checks read the manager's live group and not a copy.
        const TrafficManager::TrafficGroup& group;
        bool cars;
    };
    for (const Group& g : {Group{"cars", traffic->carTraffic, true},
                           Group{"pedestrians", traffic->pedestrianTraffic, false}}) {
        // No bus: spawning ignores distance, so the group fills to its minimum at once.
        EXPECT_EQ(g.group.AmountOfTrafficInGame(), g.group.MinAmount) << g.name;
        EXPECT_EQ(g.group.MinAmount, 10) << g.name;
        EXPECT_EQ(g.group.MaxAmount, 20) << g.name;
        EXPECT_EQ(g.group.PrefabsLength(), 4) << g.name;
        for (const auto& live : g.group.TrafficInGame()) {
            ASSERT_TRUE(live) << g.name;
            EXPECT_EQ(live->car, g.cars) << g.name;
            EXPECT_EQ(live->pedestrian, !g.cars) << g.name;
            const Traffic::WayPoint* start = live->StartWayPoint();
            ASSERT_NE(start, nullptr) << g.name;
            // Which permission counts depends on the group: a car must have started at a node open
            // to cars, a person at one open to pedestrians.
            EXPECT_EQ(g.cars ? start->AllowCars : start->AllowPedestrians, true) << g.name;
            EXPECT_FALSE(live->reachedEnd) << g.name;
        }
    }
}

TEST_F(TrafficTestSceneTest, TheCarLooksAreFourDifferentTemplates) {
    std::set<std::string> names;
    for (const auto& car : content->CarTemplates()) {
        ASSERT_TRUE(car);
        names.insert(car->gameObject().name);
        EXPECT_TRUE(car->car);
        EXPECT_GT(car->movementSpeed, 0.0f);
    }
    // Comparing whole sets ignores the order of the templates but fails on a missing name as well
    // as on an unexpected one.
    EXPECT_EQ(names, (std::set<std::string>{"Saloon", "Hatchback", "Van", "Taxi"}));
    for (const auto& person : content->PedestrianTemplates()) {
        ASSERT_TRUE(person);
        EXPECT_TRUE(person->pedestrian);
        EXPECT_FALSE(person->car);
    }
}

TEST_F(TrafficTestSceneTest, CarsAreSolidToTheBusAndToOtherCarsRaysAndPeopleHaveTheirClips) {
    for (const auto& templ : content->CarTemplates()) {
        const auto* car = templ->gameObject().GetComponent<Traffic::TrafficCar>();
        ASSERT_NE(car, nullptr) << templ->gameObject().name;
        EXPECT_TRUE(car->hornSound) << templ->gameObject().name;
        EXPECT_GT(car->hornSound->length(), 0.2f);
        const int layer = templ->gameObject().layer();
        // The layer is a bit number and the mask has one bit per layer: a car on layer 8, say,
        // needs bit 256 set in the mask for the obstacle rays to see it.
        EXPECT_NE(Traffic::TrafficCar::kObstacleLayerMask & (1 << layer), 0);
        const auto* body = templ->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        const auto* shell = templ->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(shell, nullptr);
        EXPECT_FALSE(shell->isTrigger);
    }
    for (const auto& templ : content->PedestrianTemplates()) {
        const auto* person = templ->gameObject().GetComponent<Traffic::Pedestrian>();
        ASSERT_NE(person, nullptr) << templ->gameObject().name;
        // Pointers keep the four lists from being copied into the loop. The size is asserted
        // before front() is called, because front() on an empty vector is undefined.
        for (const auto* clips : {&person->idleAnimations, &person->walkAnimations,
                                  &person->walkPanicAnimations, &person->runAnimations}) {
            ASSERT_EQ(clips->size(), 1u);
            EXPECT_TRUE(clips->front());
        }
    }
}

// A car that waits at a red light waits before the junction, never inside it; and the people
// on the pavements and crossings stand upright whatever height their next node is at.
TEST_F(TrafficTestSceneTest, CarsWaitAtRedLightsBeforeTheJunctionAndPeopleStandUpright) {
    const GridLayout& grid = content->Grid();
    // True within a square round any junction's centre that takes in half the street and the
    // pavement, so a car must stop short of the pavement corners too. The loops include blocksX
    // and blocksZ themselves because a row of N blocks has N + 1 junctions, counting both ends.
    auto inJunction = [&grid](glm::vec3 p) {
        for (int i = 0; i <= grid.blocksX; ++i) {
            for (int j = 0; j <= grid.blocksZ; ++j) {
                const glm::vec3 c = grid.Junction(i, j);
                if (std::abs(p.x - c.x) < grid.Half() + grid.pavementWidth &&
                    std::abs(p.z - c.z) < grid.Half() + grid.pavementWidth) {
                    return true;
                }
            }
        }
        return false;
    };
    // Counts sightings, not cars: one that waits five seconds is seen about five times.
    int waitingAtRed = 0;
    int tilted = 0;
    for (int second = 0; second < 40; ++second) {
        Seconds(1.0f);
        for (const auto& live : traffic->carTraffic.TrafficInGame()) {
            const auto* car = live->gameObject().GetComponent<Traffic::TrafficCar>();
            ASSERT_NE(car, nullptr);
            // Both conditions are needed: a car still braking for the light has a speed above
            // zero, and one standing still for another reason is not stopping for a light.
            if (car->stoppingForLight && car->movementSpeed == 0.0f) {
                ++waitingAtRed;
                EXPECT_FALSE(inJunction(car->transform().position()))
                    << car->transform().position().x << " " << car->transform().position().z;
            }
        }
        for (const auto& live : traffic->pedestrianTraffic.TrafficInGame()) {
            // The y of the up vector is the cosine of the lean, so 0.9999 allows a little under
            // one degree.
            if (live->transform().up().y < 0.9999f) {
                ++tilted;
            }
        }
    }
    // Without at least one car seen waiting, the junction check would never have run and the test
    // would prove nothing.
    EXPECT_GT(waitingAtRed, 0);
    EXPECT_EQ(tilted, 0);
}

TEST_F(TrafficTestSceneTest, TheButtonsAddTrafficSwitchItOffAndMoveTheCamera) {
    // The second "AddPedestrian" is deliberate: from a minimum of 10 each, one press gives 11 cars
    // and two give 12 pedestrians.
    for (const char* name : {"AddCar", "AddPedestrian", "AddPedestrian"}) {
        engine::Button* button = engine::UiSystem::FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Click()) << name;
    }
    EXPECT_EQ(traffic->carTraffic.MinAmount, 11);
    EXPECT_EQ(traffic->pedestrianTraffic.MinAmount, 12);
    // A press raises the minimum; the manager needs some frames to spawn up to it.
    Seconds(0.5f);
    EXPECT_EQ(traffic->carTraffic.AmountOfTrafficInGame(), 11);

    ASSERT_NE(engine::UiSystem::FindButton("TrafficOnOff"), nullptr);
    engine::UiSystem::FindButton("TrafficOnOff")->Click();
    EXPECT_FALSE(traffic->enabled());
    // The same car is followed through the switch off and on again, so both comparisons are
    // against its own resting place.
    const Traffic::TrafficClass* car = traffic->carTraffic.TrafficInGame().front().Get();
    const glm::vec3 stopped = car->transform().position();
    Seconds(0.5f);
    EXPECT_EQ(car->transform().position(), stopped);  // switched off, nothing moves
    engine::UiSystem::FindButton("TrafficOnOff")->Click();
    EXPECT_TRUE(traffic->enabled());
    Seconds(0.5f);
    EXPECT_NE(car->transform().position(), stopped);

    engine::HoldButton* up = engine::UiSystem::FindHoldButton("CameraUp");
    ASSERT_NE(up, nullptr);
    const engine::GameObject* camera = engine::GameObject::Find("Camera");
    ASSERT_NE(camera, nullptr);
    const float height = camera->transform().position().y;
    // A hold button acts for as long as it is pressed, so it stays down for the whole second and
    // is released before the height is read. One frame of the climb is 37.5 / 60, about 0.6, so
    // the tolerance of 1.0 absorbs a single frame more or less.
    up->SetPressed(true);
    Seconds(1.0f);
    up->SetPressed(false);
    EXPECT_NEAR(camera->transform().position().y - height, 37.5f, 1.0f);
}

// One junction controller for the whole scene: a level crossing freezes the junctions' switching,
// so its lights and the junctions' must belong to the same handler.
TEST_F(TrafficTestSceneTest, JunctionsAndTheLevelCrossingShareOneLightHandler) {
    std::vector<Traffic::TrafficLightHandler*> handlers;
    for (engine::GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        for (auto* handler : root->GetComponentsInChildren<Traffic::TrafficLightHandler>(true)) {
            handlers.push_back(handler);
        }
    }
    // Exactly one handler must be found before front() is used, and its optional list must have
    // been filled before it is dereferenced below.
    ASSERT_EQ(handlers.size(), 1u);
    ASSERT_TRUE(handlers.front()->allTrafficLights.has_value());
    bool road = false;
    bool crossing = false;
    for (const auto& light : *handlers.front()->allTrafficLights) {
        // The cast gives null for a light of another type, so each flag turns true once a light of
        // its kind turns up in the shared list and then stays true.
        road = road || dynamic_cast<Traffic::RoadTrafficLight*>(light.Get()) != nullptr;
        crossing = crossing || dynamic_cast<Traffic::TrainTrafficLight*>(light.Get()) != nullptr;
    }
    EXPECT_TRUE(road);
    EXPECT_TRUE(crossing);
}
