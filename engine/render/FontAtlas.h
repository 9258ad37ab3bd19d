#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Glyphs of one font baked into a texture (white, coverage in alpha) and text layout with them.
// Covers printable ASCII and Latin-1; other characters show as '?'.
class FontAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        // Corners relative to the pen on the baseline, in baked pixels, y up.
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};
        float advance = 0.0f;
    };
    // One character to draw: corners and uvs, y up.
    struct Quad {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };

    // Bakes the TrueType font at `path`; logs an error and returns nullptr when it cannot.
    static std::shared_ptr<FontAtlas> Load(const std::string& path, float bakePixelHeight = 64.0f);
    // DejaVu Sans, baked once; nullptr (with one error in the log) when it is not installed.
    static std::shared_ptr<FontAtlas> Default();
    // Where DejaVu Sans is: the usual Debian path, else what fontconfig's fc-match reports; empty
    // when neither has it.
    static std::string FindDefaultFontPath();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float bakePixelHeight() const { return bakeHeight_; }

    // Lays `utf8` out with lines `lineHeight` apart (newlines start a line), the top-left of the
    // block at the origin and y up, so every quad has y <= 0. `size` receives width and height.
    std::vector<Quad> Layout(std::string_view utf8, float lineHeight,
                             glm::vec2* size = nullptr) const;
    // As Layout, into `quads` (cleared first), so a caller laying text out every frame reuses
    // one array.
    void Layout(std::string_view utf8, float lineHeight, std::vector<Quad>& quads,
                glm::vec2* size = nullptr) const;
    glm::vec2 Measure(std::string_view utf8, float lineHeight) const;
    // The pen's advance over one line of `utf8` (newlines count nothing): what Layout's width
    // would be, without building quads. Advances add up, so a line's width is the sum of its
    // parts' widths.
    float LineWidth(std::string_view utf8, float lineHeight) const;

private:
    FontAtlas() = default;
    const Glyph& GlyphFor(char32_t codepoint) const;

    std::shared_ptr<Texture> texture_;
    std::vector<Glyph> glyphs_;  // by codepoint, 0..255
    float bakeHeight_ = 64.0f;
    float ascent_ = 0.0f;   // baked pixels above the baseline
    float descent_ = 0.0f;  // baked pixels below it (positive)
    float lineGap_ = 0.0f;
};

}  // namespace engine
