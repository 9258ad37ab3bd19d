#pragma once

#include "engine/input/Input.h"

namespace engine {

// The window's size in pixels, as the input backend last reported it.
class Screen {
public:
    static int width() { return Input::screenWidth(); }
    static int height() { return Input::screenHeight(); }
};

}  // namespace engine
