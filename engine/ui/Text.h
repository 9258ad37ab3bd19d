#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn inside its rectangle.
class Text final : public ComponentBase<Text, Graphic> {
public:
    // Where the text sits inside the rectangle.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    int fontSize = 14;  // in reference-resolution pixels; scales with the canvas
    Alignment alignment = Alignment::UpperLeft;
    // Breaks lines at the rectangle's width; otherwise lines run on past it.
    bool wrap = true;
};

}  // namespace engine
