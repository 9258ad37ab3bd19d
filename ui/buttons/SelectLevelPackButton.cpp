#include "ui/buttons/SelectLevelPackButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectLevelPackEvent.h"

namespace Bus_UI {

void SelectLevelPackButton::ButtonClick() {
    SelectIdButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectLevelPackEvent(isNull, index, addToCurrentIndex, stopAtEnd));
}

}  // namespace Bus_UI
