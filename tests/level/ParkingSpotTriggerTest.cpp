#include "level/ParkingSpotTrigger.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "level/HitTrigger.h"
#include "level/LevelHandler.h"
#include "ui/ControllsUIHandler.h"

using namespace engine;

namespace {

// A stop with its two areas, a level handler whose current leg ends there, and the open-doors
// control the handler shows and hides.
class ParkingSpotTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        GameObject* stopObject = GameObject::Create("Stop");
        stop = stopObject->AddComponent<ParkingSpotTrigger>();
        stop->CarShouldBeFacingTheSameDirection = true;
        for (HitTrigger::HitSpot spot :
             {HitTrigger::HitSpot::HitSpot1, HitTrigger::HitSpot::HitSpot2}) {
            auto* area = GameObject::Create("Area")->AddComponent<HitTrigger>();
            area->myParkingSpotTrigger = stop;
            area->myHitSpot = spot;
            areas.push_back(area);
        }
        bus = GameObject::Create("Bus");
        bus->tag = "Player";
        front = bus->AddComponent<BoxCollider>();
        rear = bus->AddComponent<BoxCollider>();
        stop->theCar = &bus->transform();

        GameObject* managerObject = GameObject::Create("LevelManager");
        managerObject->SetActive(false);  // no level start: the test drives the handler itself
        handler = managerObject->AddComponent<LevelHandler>();
        doors = GameObject::Create("OpenDoorsButton");
        doors->SetActive(false);
        auto* controls = GameObject::Create("Controls")->AddComponent<ControllsUIHandler>();
        controls->openDoorsButton = doors;
        handler->theControllsHandler = controls;
        leg.TheParkingSpot = stop;
        handler->currentLevelPart = &leg;
        stop->theLevelManager = handler;
    }
    void TearDown() override { Engine::Shutdown(); }

    ParkingSpotTrigger* stop = nullptr;
    std::vector<HitTrigger*> areas;
    GameObject* bus = nullptr;
    BoxCollider* front = nullptr;
    BoxCollider* rear = nullptr;
    LevelHandler* handler = nullptr;
    GameObject* doors = nullptr;
    Level::LevelPart leg;
};

}  // namespace

TEST_F(ParkingSpotTriggerTest, SeveralBusCollidersGiveOneEnterAndOneLeave) {
    areas[0]->OnTriggerEnter(*front);
    areas[0]->OnTriggerEnter(*rear);
    EXPECT_TRUE(stop->hitSpot1);
    EXPECT_EQ(areas[0]->amountOfTriggersEntered, 2);
    areas[0]->OnTriggerExit(*front);
    EXPECT_TRUE(stop->hitSpot1) << "the second collider is still inside";
    areas[0]->OnTriggerExit(*rear);
    EXPECT_FALSE(stop->hitSpot1);

    // Other colliders never count.
    GameObject* car = GameObject::Create("Car");
    auto* other = car->AddComponent<BoxCollider>();
    areas[0]->OnTriggerEnter(*other);
    EXPECT_EQ(areas[0]->amountOfTriggersEntered, 0);
    EXPECT_FALSE(stop->hitSpot1);
}

TEST_F(ParkingSpotTriggerTest, BothAreasWithTheRightHeadingShowTheDoorsControl) {
    struct Case {
        float busYaw;
        float stopYaw;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, true}, {350, 10, true}, {80, 0, false}, {180, 0, false}, {40, 0, true}};
    for (const Case& c : cases) {
        bus->transform().SetEulerAngles({0, c.busYaw, 0});
        stop->transform().SetEulerAngles({0, c.stopYaw, 0});
        areas[0]->OnTriggerEnter(*front);
        EXPECT_FALSE(doors->activeSelf());
        areas[1]->OnTriggerEnter(*rear);
        EXPECT_EQ(stop->facingRightDirection, c.shown) << c.busYaw << " vs " << c.stopYaw;
        EXPECT_EQ(doors->activeSelf(), c.shown) << c.busYaw << " vs " << c.stopYaw;
        // Leaving one area hides it again.
        areas[1]->OnTriggerExit(*rear);
        EXPECT_FALSE(doors->activeSelf());
        areas[0]->OnTriggerExit(*front);
    }
}

TEST_F(ParkingSpotTriggerTest, AStopThatIsNotTheCurrentLegsNeverShowsTheControl) {
    Level::LevelPart elsewhere;
    elsewhere.TheParkingSpot = GameObject::Create("Other Stop")->AddComponent<ParkingSpotTrigger>();
    handler->currentLevelPart = &elsewhere;
    areas[0]->OnTriggerEnter(*front);
    areas[1]->OnTriggerEnter(*rear);
    EXPECT_FALSE(doors->activeSelf());
    // Without a level handler the stop only keeps its flags.
    stop->theLevelManager = nullptr;
    areas[1]->OnTriggerExit(*rear);
    EXPECT_FALSE(stop->hitSpot2);
}
