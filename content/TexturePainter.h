#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class FontAtlas;
class Texture;
}  // namespace engine

// An opaque picture painted pixel by pixel: the city's surfaces. Pixels have y up, like a
// texture's rows. Everything drawn wraps around the edges and the noise repeats with the picture,
// so a picture tiled over a street shows no seams.
class TexturePainter {
public:
    TexturePainter(int width, int height, glm::vec3 fill);

    int width() const { return width_; }
    int height() const { return height_; }

    // Coordinates wrap around the edges.
    glm::vec3 At(int x, int y) const;
    void Set(int x, int y, glm::vec3 colour);
    // Pixels from `min` up to (not including) `max`, `colour` laid over them with `opacity`.
    void Rect(glm::ivec2 min, glm::ivec2 max, glm::vec3 colour, float opacity = 1.0f);
    // Pixels from `min` up to `max` multiplied by `factor`: shadows and lighter edges.
    void Shade(glm::ivec2 min, glm::ivec2 max, float factor);
    // A stroke `width` pixels wide from `a` to `b`, its edges anti-aliased.
    void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour, float opacity = 1.0f);

    // Calls `paint(x, y, colour&)` for every pixel, to change it in place.
    template <class Paint>
    void ForEach(Paint paint) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                paint(x, y, pixels_[Index(x, y)]);
            }
        }
    }

    // `text` on one line `lineHeight` pixels high, the top of the line at `at.y`, starting at
    // `at.x` (centred on it when `centred`). Text wider than `maxWidth` (when above 0) is drawn
    // smaller to fit, on the same middle line. `bold` thickens the strokes by that many pixels.
    // Returns the width drawn.
    float Text(const engine::FontAtlas& font, std::string_view text, glm::vec2 at, float lineHeight,
               glm::vec3 colour, bool centred = false, float maxWidth = 0.0f, float bold = 0.0f);
    // How much of each pixel `text` would cover (0..1), row by row, placed as Text places it.
    std::vector<float> TextCoverage(const engine::FontAtlas& font, std::string_view text,
                                    glm::vec2 at, float lineHeight, bool centred,
                                    float maxWidth) const;

    // The game's font, or its bold face where that is installed beside it; nullptr without a
    // font (the pictures then go without their words).
    static const engine::FontAtlas* Font(bool bold);

    // Value noise in 0..1 that repeats with the picture: `cells` lattice cells across its width
    // (and as many per pixel up its height), varied by `seed`.
    float Noise(float x, float y, int cells, uint32_t seed) const;
    // Noise summed over `octaves`, each with twice the cells and half the weight of the last.
    float Fractal(float x, float y, int cells, int octaves, uint32_t seed) const;
    // A fixed pseudo-random number in 0..1 for integers (a slab, a window).
    static float Hash(int a, int b, uint32_t seed);

    // The picture as a texture: repeating at its edges when `tiled`, else clamped.
    std::shared_ptr<engine::Texture> Finish(const std::string& name, bool tiled) const;

private:
    size_t Index(int x, int y) const;

    int width_;
    int height_;
    std::vector<glm::vec3> pixels_;
};
