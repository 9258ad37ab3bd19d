#include "ui/buttons/SelectLevelButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectLevelEvent.h"

namespace Bus_UI {

void SelectLevelButton::ButtonClick() {
    SelectIdButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(SelectLevelEvent(
        index, addToCurrentIndex, stopAtEnd, goToSceneAfterSelect, goToPanelAfterSelect));
}

}  // namespace Bus_UI
