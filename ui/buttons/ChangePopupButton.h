#pragma once

#include "core/TypeOfPopup.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Asks for a pop-up; with toggle, a second click closes it again.
class ChangePopupButton : public engine::ComponentBase<ChangePopupButton, OverrideButton> {
public:
    TypeOfPopup thePopupToShow = TypeOfPopup::NONE;
    bool toggle = false;

    void ButtonClick() override;
};

}  // namespace Bus_UI
