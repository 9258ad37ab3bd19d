#include "ui/buttons/SwitchTutorialButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectTutorialEvent.h"

namespace Bus_UI {

void SwitchTutorialButton::ButtonClick() {
    SelectIdButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectTutorialEvent(index, addToCurrentIndex, stopAtEnd));
}

}  // namespace Bus_UI
