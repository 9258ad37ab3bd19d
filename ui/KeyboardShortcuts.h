#pragma once

#include "engine/object/Component.h"

namespace Bus_UI {

// Keys for the buttons a driver uses most: E or Enter presses the doors button that is showing
// (open or close), C the camera button.
class KeyboardShortcuts : public engine::ComponentBase<KeyboardShortcuts> {
public:
    void Update() override;
};

}  // namespace Bus_UI
