#include "ui/ControllsUIHandler.h"

#include "core/UtilityFunctions.h"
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
}

void ControllsUIHandler::SwitchEnabledStateButton(bool activity) {
    if (openDoorsButton) {
        UtilityFunctions::ChangeActiveState(openDoorsButton.Get(), activity);
    }
}
