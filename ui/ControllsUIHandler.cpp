#include "ui/ControllsUIHandler.h"

#include "core/UtilityFunctions.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"

void ControllsUIHandler::SetGuiControllsForCar(CarController* theCar) {
    if (theCar == nullptr) {
        return;
    }
    theCar->gasPedalUI = gas;
    theCar->brakePedalUI = brake;
    theCar->leftArrowUI = left;
    theCar->rightArrowUI = right;
    theCar->handbrakeUI = handbrake;
    theCar->steeringWheelUI = steeringWheel;
    const SaveScore* save = SaveScore::Instance();
    theCar->steeringControl = save->TheSteeringControl();
    theCar->steeringSensitivity = save->SteeringSensitivity();
    ShowSteering(theCar->steeringControl);
}

void ControllsUIHandler::ShowSteering(SteeringControl control) {
    const bool wheel = control == SteeringControl::Wheel;
    for (const engine::Ref<engine::HoldButton>& arrow : {left, right}) {
        if (arrow) {
            UtilityFunctions::ChangeActiveState(&arrow->gameObject(), !wheel);
        }
    }
    if (steeringWheel) {
        UtilityFunctions::ChangeActiveState(&steeringWheel->gameObject(), wheel);
    }
}

void ControllsUIHandler::SwitchEnabledStateButton(bool activity) {
    if (openDoorsButton) {
        UtilityFunctions::ChangeActiveState(openDoorsButton.Get(), activity);
    }
}
