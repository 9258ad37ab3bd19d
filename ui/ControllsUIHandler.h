#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/HoldButton.h"

class CarController;

// The on-screen driving controls and the door button of the game screen.
class ControllsUIHandler : public engine::ComponentBase<ControllsUIHandler> {
public:
    engine::Ref<engine::HoldButton> gas;
    engine::Ref<engine::HoldButton> brake;
    engine::Ref<engine::HoldButton> left;
    engine::Ref<engine::HoldButton> right;
    engine::Ref<engine::HoldButton> handbrake;
    // Shown on screen but not handed to the bus.
    engine::Ref<engine::HoldButton> steeringWheel;
    engine::Ref<engine::GameObject> openDoorsButton;

    // Gives the new bus these controls; the level does it before the controller initialises.
    void SetGuiControllsForCar(CarController* theCar);
    // Shows or hides the open-doors button.
    void SwitchEnabledStateButton(bool activity);
};
