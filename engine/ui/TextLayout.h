#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextAnchor.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class FontAtlas;
class Text;

// Where the lines of a label go: word wrapping at a width and the size at which a label fits its
// rectangle. Pure measuring with the font's advances, so layouts are checked without a GPU.
class TextLayout {
public:
    // A label laid out in its rectangle.
    struct Block {
        std::vector<std::string> lines;
        int fontSize = 0;         // the size used, in reference pixels
        float lineHeight = 0.0f;  // in screen pixels
        glm::vec2 size{0.0f};     // widest line and all lines' height, in screen pixels
    };

    // The lines of `text` with lines `lineHeight` pixels tall. Newlines always start a line; with
    // `wrap`, a line also breaks at the last space that keeps it within `maxWidth` (the space is
    // dropped), and a word wider than a whole line is broken between characters. Empty text has
    // no lines.
    static std::vector<std::string> WrapLines(const FontAtlas& font, std::string_view text,
                                              float lineHeight, float maxWidth, bool wrap = true);

    // `label` laid out in a box of `box` pixels where one reference pixel of font size is
    // `pixelsPerUnit` pixels. With bestFit, the size is the largest from fontSize down to
    // minFontSize whose block fits the box (minFontSize when none does).
    static Block Arrange(const FontAtlas& font, const Text& label, glm::vec2 box,
                         float pixelsPerUnit);
    static bool Fits(const Block& block, glm::vec2 box);

    // Where line `index` of `block` sits in `rect` for `alignment`: a rectangle one line tall, as
    // wide as `rect`, in which the line is placed by the alignment's column.
    static ScreenRect LineRect(const Block& block, size_t index, const ScreenRect& rect,
                               TextAnchor alignment);
};

}  // namespace engine
