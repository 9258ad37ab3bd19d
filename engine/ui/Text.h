#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn inside its rectangle.
class Text final : public ComponentBase<Text, Graphic> {
public:
    std::string text;
    int fontSize = 14;  // in reference-resolution pixels; scales with the canvas
    // Where the text sits inside the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at spaces to stay inside the rectangle's width (a word wider than the whole
    // width is broken between characters); otherwise only newlines break and lines run on.
    // Every line is placed by the alignment's column.
    bool wrap = true;
    // Shrinks the size, down to minFontSize, until the whole text fits the rectangle: for labels
    // whose text is not known when they are laid out (messages, names).
    bool bestFit = false;
    int minFontSize = 10;
    // A line still wider than the rectangle (at the smallest size bestFit allows) keeps its
    // beginning and its end and loses characters from the middle, where "..." stands instead:
    // for one-line labels of paths and names, whose both ends matter.
    bool elideMiddle = false;
};

}  // namespace engine
