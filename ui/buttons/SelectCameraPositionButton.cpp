#include "ui/buttons/SelectCameraPositionButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectCameraEvent.h"

namespace Bus_UI {

void SelectCameraPositionButton::ButtonClick() {
    SelectIdButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectCameraEvent(index, addToCurrentIndex, stopAtEnd));
}

}  // namespace Bus_UI
