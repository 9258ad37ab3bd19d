#pragma once

#include "engine/object/Component.h"

namespace Bus_UI {

// Keys and controller buttons for what a driver uses most: E, Enter or A presses the doors button
// that is showing (open or close), C or Y the camera button, P or Start the pause button.
class KeyboardShortcuts : public engine::ComponentBase<KeyboardShortcuts> {
public:
    void Update() override;
};

}  // namespace Bus_UI
