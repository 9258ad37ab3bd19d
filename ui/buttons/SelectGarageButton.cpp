#include "ui/buttons/SelectGarageButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectGarageEvent.h"

namespace Bus_UI {

void SelectGarageButton::ButtonClick() {
    SelectIdButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectGarageEvent(index, addToCurrentIndex, stopAtEnd));
}

}  // namespace Bus_UI
