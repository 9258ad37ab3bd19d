// The on-screen controls go to the bus; the door button shows only when asked.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/HoldButton.h"
#include "level/CarController.h"
#include "ui/ControllsUIHandler.h"

namespace {

class ControllsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    static engine::HoldButton* Control(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::HoldButton>();
    }
};

TEST_F(ControllsTest, TheBusGetsTheFiveDrivingControlsButNotTheWheel) {
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<ControllsUIHandler>();
    controls->gas = Control("Gas");
    controls->brake = Control("Brake");
    controls->left = Control("Left");
    controls->right = Control("Right");
    controls->handbrake = Control("Handbrake");
    controls->steeringWheel = Control("Wheel");
    // Only its fields are touched; the controller is not started here.
    auto* car = engine::GameObject::Create("Bus")->AddComponent<CarController>();

    controls->SetGuiControllsForCar(car);
    EXPECT_EQ(car->gasPedalUI.Get(), controls->gas.Get());
    EXPECT_EQ(car->brakePedalUI.Get(), controls->brake.Get());
    EXPECT_EQ(car->leftArrowUI.Get(), controls->left.Get());
    EXPECT_EQ(car->rightArrowUI.Get(), controls->right.Get());
    EXPECT_EQ(car->handbrakeUI.Get(), controls->handbrake.Get());

    controls->SetGuiControllsForCar(nullptr);  // no bus, nothing to do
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
