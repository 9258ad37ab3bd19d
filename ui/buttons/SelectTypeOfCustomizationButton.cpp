#include "ui/buttons/SelectTypeOfCustomizationButton.h"

#include "core/EventSystem.h"
#include "core/events/SelectTypeOfCustomization.h"

namespace Bus_UI {

void SelectTypeOfCustomizationButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectTypeOfCustomization(theTypeOfCustomizationToSelect));
}

}  // namespace Bus_UI
