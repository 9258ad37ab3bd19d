// The on-screen controls go to the bus with the player's steering settings, the chosen steering
// control shows, and the door button shows only when asked.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "ui/ControllsUIHandler.h"

namespace {

class ControllsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static engine::HoldButton* Control(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::HoldButton>();
    }
};

TEST_F(ControllsTest, TheBusGetsTheDrivingControlsAndTheSteeringSettings) {
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<ControllsUIHandler>();
    controls->gas = Control("Gas");
    controls->brake = Control("Brake");
    controls->left = Control("Left");
    controls->right = Control("Right");
    controls->handbrake = Control("Handbrake");
    controls->steeringWheel =
        engine::GameObject::Create("Wheel")->AddComponent<engine::SpringDial>();
    SaveScore::Instance()->SetSteeringControl(SteeringControl::Stick);
    SaveScore::Instance()->SetSteeringSensitivity(130);
    // Only its fields are touched; the controller is not started here.
    auto* car = engine::GameObject::Create("Bus")->AddComponent<CarController>();

    controls->SetGuiControllsForCar(car);
    EXPECT_EQ(car->gasPedalUI.Get(), controls->gas.Get());
    EXPECT_EQ(car->brakePedalUI.Get(), controls->brake.Get());
    EXPECT_EQ(car->leftArrowUI.Get(), controls->left.Get());
    EXPECT_EQ(car->rightArrowUI.Get(), controls->right.Get());
    EXPECT_EQ(car->handbrakeUI.Get(), controls->handbrake.Get());
    EXPECT_EQ(car->steeringWheelUI.Get(), controls->steeringWheel.Get());
    EXPECT_EQ(car->steeringControl, SteeringControl::Stick);
    EXPECT_EQ(car->steeringSensitivity, 130);

    controls->SetGuiControllsForCar(nullptr);  // no bus, nothing to do
}

// The arrows for the arrows and the stick (a controller player may still reach for the screen),
// the wheel alone for the wheel.
TEST_F(ControllsTest, TheChosenSteeringControlShows) {
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<ControllsUIHandler>();
    controls->left = Control("Left");
    controls->right = Control("Right");
    controls->steeringWheel =
        engine::GameObject::Create("Wheel")->AddComponent<engine::SpringDial>();
    const struct {
        SteeringControl choice;
        bool arrows;
        bool wheel;
    } cases[] = {{SteeringControl::Wheel, false, true},
                 {SteeringControl::Arrows, true, false},
                 {SteeringControl::Stick, true, false},
                 {SteeringControl::Wheel, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.choice));
        controls->ShowSteering(c.choice);
        EXPECT_EQ(controls->left->gameObject().activeSelf(), c.arrows);
        EXPECT_EQ(controls->right->gameObject().activeSelf(), c.arrows);
        EXPECT_EQ(controls->steeringWheel->gameObject().activeSelf(), c.wheel);
    }
}

TEST_F(ControllsTest, TheDoorButtonShowsAndHides) {
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<ControllsUIHandler>();
    engine::GameObject* doors = engine::GameObject::Create("OpenDoors");
    controls->openDoorsButton = doors;

    controls->SwitchEnabledStateButton(false);
    EXPECT_FALSE(doors->activeSelf());
    controls->SwitchEnabledStateButton(false);
    EXPECT_FALSE(doors->activeSelf());
    controls->SwitchEnabledStateButton(true);
    EXPECT_TRUE(doors->activeSelf());

    controls->openDoorsButton.Reset();
    controls->SwitchEnabledStateButton(false);  // no button: nothing happens
    EXPECT_TRUE(doors->activeSelf());
}

}  // namespace
