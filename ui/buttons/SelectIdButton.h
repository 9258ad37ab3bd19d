#pragma once

#include <cstdint>

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Base of the buttons that select by index: absolute, or relative to the listener's current
// index, clamped at the ends or wrapped around.
class SelectIdButton : public OverrideButton {
public:
    int32_t index = 0;
    bool addToCurrentIndex = false;
    bool stopAtEnd = false;

protected:
    SelectIdButton() = default;
    SelectIdButton(const SelectIdButton&) = default;
};

}  // namespace Bus_UI
