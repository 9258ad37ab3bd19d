#pragma once

#include "engine/object/Component.h"

namespace Bus_UI {

// Keys and controller buttons for what a driver uses most: E, Enter or A presses the doors button
// that is showing (open or close), C or Y the camera button, P or Start pauses and resumes. In the
// garage the arrows (or A and D) browse, 1, 2 and 3 pick bus, paint or driver, and Enter buys. A
// key presses a button only where a pointer press would reach it, so nothing under a pop-up's shade
// or the loading screen is pressed.
class KeyboardShortcuts : public engine::ComponentBase<KeyboardShortcuts> {
public:
    void Update() override;
};

}  // namespace Bus_UI
