#pragma once

#include "core/SteeringControl.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"

class CarController;

// The on-screen driving controls and the door button of the game screen.
class ControllsUIHandler : public engine::ComponentBase<ControllsUIHandler> {
public:
    engine::Ref<engine::HoldButton> gas;
    engine::Ref<engine::HoldButton> brake;
    engine::Ref<engine::HoldButton> left;
    engine::Ref<engine::HoldButton> right;
    engine::Ref<engine::HoldButton> handbrake;
    // Shown instead of the arrows when the player steers with the wheel.
    engine::Ref<engine::SpringDial> steeringWheel;
    engine::Ref<engine::GameObject> openDoorsButton;

    // Gives the new bus these controls and the player's steering settings, and shows the
    // steering control they choose; the level does it before the controller initialises.
    void SetGuiControllsForCar(CarController* theCar);
    // The arrows for the arrows and the stick (a controller player may still reach for the
    // screen), the wheel for the wheel.
    void ShowSteering(SteeringControl control);
    // Shows or hides the open-doors button.
    void SwitchEnabledStateButton(bool activity);
};
