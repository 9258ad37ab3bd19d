/*
 * Paints into a buffer of float colours in memory and turns it into a texture only in Finish.
 * Shapes reach their pixels through Index, which wraps coordinates, so a stroke leaving one edge
 * comes back at the opposite one; text is cut off at the edges instead. Text works in two steps: a
 * coverage map as large as the picture, then a blend of the colour through it. Colours may leave
 * 0..1 while painting, as they are clamped only on the way out.
 */
#include "content/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace {

// The % operator keeps the sign of `value`, so negatives need the extra step: -1 in a size of 8
// gives -1, then 7. `size` must be above 0.
int Wrap(int value, int size) {
    const int m = value % size;
    return m < 0 ? m + size : m;
}

// Clamping `t` to the segment measures points beyond an end from that end, which gives strokes
// round caps. With `a` equal to `b` it is the distance to a point, without dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// The font's coverage at a point of its atlas, in atlas pixels, blended between texels.
float AtlasCoverage(const engine::Texture& atlas, glm::vec2 texel) {
    // Texel centres lie at halves, so 3.5 becomes 3.0 and reads texel 3 alone, while 4.0 becomes
    // 3.5 and mixes texels 3 and 4 equally.
    const glm::vec2 p = texel - 0.5f;
    const glm::vec2 base = glm::floor(p);
    const glm::vec2 f = p - base;
    const int x = static_cast<int>(base.x);
    const int y = static_cast<int>(base.y);
    const float a = atlas.GetPixel(x, y).a;
    const float b = atlas.GetPixel(x + 1, y).a;
    const float c = atlas.GetPixel(x, y + 1).a;
    const float d = atlas.GetPixel(x + 1, y + 1).a;
    return glm::mix(glm::mix(a, b, f.x), glm::mix(c, d, f.x), f.y);
}

}  // namespace

// A side of at least 1 keeps the modulo in Wrap and the divisions in Noise away from zero. The
// sides are declared before `pixels_`, so they are ready when it is sized.
TexturePainter::TexturePainter(int width, int height, glm::vec3 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

size_t TexturePainter::Index(int x, int y) const {
    return static_cast<size_t>(Wrap(y, height_)) * static_cast<size_t>(width_) +
           static_cast<size_t>(Wrap(x, width_));
}

glm::vec3 TexturePainter::At(int x, int y) const {
    return pixels_[Index(x, y)];
}

void TexturePainter::Set(int x, int y, glm::vec3 colour) {
    pixels_[Index(x, y)] = colour;
}

// An empty or reversed range paints nothing. A range larger than the picture wraps onto pixels
// already done and blends them again, which shows when `opacity` is below 1.
void TexturePainter::Rect(glm::ivec2 min, glm::ivec2 max, glm::vec3 colour, float opacity) {
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            glm::vec3& pixel = pixels_[Index(x, y)];
            pixel = glm::mix(pixel, colour, opacity);
        }
    }
}

void TexturePainter::Shade(glm::ivec2 min, glm::ivec2 max, float factor) {
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            pixels_[Index(x, y)] *= factor;
        }
    }
}

// The box of pixels to test is one wider than the stroke on each side, to leave room for the soft
// edge.
void TexturePainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour, float opacity) {
    const float r = width * 0.5f;
    const glm::ivec2 lo(glm::floor(glm::min(a, b) - r - 1.0f));
    const glm::ivec2 hi(glm::ceil(glm::max(a, b) + r + 1.0f));
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            // Measured from the pixel's centre. For a width of 2, `r` is 1: a centre 0.5 from the
            // line is fully covered, one at 1.0 is half covered and one at 1.5 is untouched.
            const float inside = r - SegmentDistance(glm::vec2(x, y) + 0.5f, a, b);
            const float cover = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) {
                glm::vec3& pixel = pixels_[Index(x, y)];
                pixel = glm::mix(pixel, colour, opacity * cover);
            }
        }
    }
}

std::vector<float> TexturePainter::TextCoverage(const engine::FontAtlas& font,
                                                std::string_view text, glm::vec2 at,
                                                float lineHeight, bool centred,
                                                float maxWidth) const {
    std::vector<float> cover(pixels_.size(), 0.0f);
    float width = font.LineWidth(text, lineHeight);
    float top = at.y;
    if (maxWidth > 0.0f && width > maxWidth) {
        // Smaller, on the same middle line.
        const float shrunk = lineHeight * maxWidth / width;
        top -= (lineHeight - shrunk) * 0.5f;
        lineHeight = shrunk;
        width = maxWidth;
    }
    const float left = centred ? at.x - width * 0.5f : at.x;
    const engine::Texture& atlas = *font.texture();
    const glm::vec2 atlasSize(static_cast<float>(atlas.width()),
                              static_cast<float>(atlas.height()));
    constexpr int kSamples = 4;  // per pixel and axis, so small text keeps its strokes
    for (const engine::FontAtlas::Quad& q : font.Layout(text, lineHeight)) {
        const glm::vec2 lo = glm::vec2(left, top) + q.min;
        const glm::vec2 hi = glm::vec2(left, top) + q.max;
        // The lower limit keeps the division below finite for a quad without width or height.
        const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-4f));
        // The quad's pixels are limited to the picture here, because `cover` is indexed directly
        // and not through Index.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float sum = 0.0f;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on each axis.
                        const glm::vec2 p(static_cast<float>(x) + (sx + 0.5f) / kSamples,
                                          static_cast<float>(y) + (sy + 0.5f) / kSamples);
                        const glm::vec2 t = (p - lo) / span;
                        // A skipped sample still counts in the division by 16, so pixels only
                        // partly inside the quad fade out.
                        if (t.x < 0.0f || t.y < 0.0f || t.x > 1.0f || t.y > 1.0f) {
                            continue;
                        }
                        const glm::vec2 uv = glm::mix(q.uvMin, q.uvMax, t);
                        sum += AtlasCoverage(atlas, uv * atlasSize);
                    }
                }
                float& c = cover[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                 static_cast<size_t>(x)];
                // The maximum, not the sum, so that glyph quads sharing a pixel don't darken it
                // twice.
                c = std::max(c, sum / (kSamples * kSamples));
            }
        }
    }
    return cover;
}

float TexturePainter::Text(const engine::FontAtlas& font, std::string_view text, glm::vec2 at,
                           float lineHeight, glm::vec3 colour, bool centred, float maxWidth,
                           float bold) {
    std::vector<float> cover = TextCoverage(font, text, at, lineHeight, centred, maxWidth);
    if (bold > 0.0f) {
        // Thicker strokes: each pixel takes the strongest coverage within `bold` of it.
        const std::vector<float> thin = cover;
        const int reach = static_cast<int>(std::ceil(bold));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float best = 0.0f;
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) {
                            continue;
                        }
                        // For a `bold` of 1 the pixel itself counts fully, a direct neighbour by
                        // 0.5 and a diagonal one by about 0.09, so the thickened edge stays soft.
                        const float fade = std::clamp(
                            bold + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                        best = std::max(best,
                                        thin[static_cast<size_t>(sy) * static_cast<size_t>(width_) +
                                             static_cast<size_t>(sx)] *
                                            fade);
                    }
                }
                // Written to `cover` but read from `thin`: working in place would let each
                // thickened pixel feed the next and smear strokes across the picture.
                cover[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                      static_cast<size_t>(x)] = best;
            }
        }
    }
    for (size_t i = 0; i < pixels_.size(); ++i) {
        if (cover[i] > 0.0f) {
            pixels_[i] = glm::mix(pixels_[i], colour, std::min(cover[i], 1.0f));
        }
    }
    // TextCoverage shrinks its own copy of `lineHeight`, so this measures the full size and the
    // minimum gives the fitted width. The pixels added by `bold` are not counted.
    const float width = font.LineWidth(text, lineHeight);
    return maxWidth > 0.0f ? std::min(width, maxWidth) : width;
}

// Both faces are looked up on the first call and kept for the rest of the run, so callers get a
// pointer they don't own. Without the bold file, `bold` falls back to the regular face.
const engine::FontAtlas* TexturePainter::Font(bool bold) {
    static const std::shared_ptr<engine::FontAtlas> regular = engine::FontAtlas::Default();
    static const std::shared_ptr<engine::FontAtlas> heavy = [] {
        const std::string path = engine::FontAtlas::FindDefaultFontPath();
        if (path.empty()) {
            return std::shared_ptr<engine::FontAtlas>();
        }
        const std::filesystem::path sibling =
            std::filesystem::path(path).replace_filename("DejaVuSans-Bold.ttf");
        // With an error code, a failed lookup counts as a missing file and doesn't throw.
        std::error_code error;
        return std::filesystem::exists(sibling, error) ? engine::FontAtlas::Load(sibling.string())
                                                       : std::shared_ptr<engine::FontAtlas>();
    }();
    return bold && heavy != nullptr ? heavy.get() : regular.get();
}

// Unsigned arithmetic makes overflow and negative inputs well defined. The constant added to
// `seed` stops three zeros from hashing to zero.
float TexturePainter::Hash(int a, int b, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343u ^ static_cast<uint32_t>(b) * 0xd8163841u ^
                 (seed + 0x9e3779b9u) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float TexturePainter::Noise(float x, float y, int cells, uint32_t seed) const {
    const int across = std::max(cells, 1);
    // Keeps cells about square: 8 across a 512 by 256 picture gives 4 up, each 64 pixels wide and
    // high. The division rounds down, hence the minimum of 1.
    const int up = std::max(1, across * height_ / width_);
    const float gx = x / static_cast<float>(width_) * static_cast<float>(across);
    const float gy = y / static_cast<float>(height_) * static_cast<float>(up);
    const float fx = std::floor(gx);
    const float fy = std::floor(gy);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // Its slope is zero at 0 and 1, so neighbouring cells meet without a crease.
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(gx - fx);
    const float ty = smooth(gy - fy);
    // The lattice wraps, so the noise repeats exactly with the picture.
    auto corner = [&](int i, int j) { return Hash(Wrap(i, across), Wrap(j, up), seed); };
    return glm::mix(glm::mix(corner(ix, iy), corner(ix + 1, iy), tx),
                    glm::mix(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx), ty);
}

// Dividing by the summed weights keeps the result in 0..1: three octaves weigh 1, 0.5 and 0.25, or
// 1.75 together. Cell counts stay whole, so every octave repeats with the picture, and each has
// its own seed so the layers don't echo one another. No octaves give 0.
float TexturePainter::Fractal(float x, float y, int cells, int octaves, uint32_t seed) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(x, y, cells << o, seed + static_cast<uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

std::shared_ptr<engine::Texture> TexturePainter::Finish(const std::string& name, bool tiled) const {
    auto texture = std::make_shared<engine::Texture>(width_, height_);
    texture->name = name;
    texture->wrapMode =
        tiled ? engine::Texture::WrapMode::Repeat : engine::Texture::WrapMode::Clamp;
    std::vector<uint8_t>& bytes = texture->mutablePixels();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        // Clamped before the cast, since 1.2 would become 306, which doesn't fit in a byte.
        const glm::vec3 c = glm::clamp(pixels_[i], 0.0f, 1.0f);
        bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
        bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
        bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
        bytes[i * 4 + 3] = 255;
    }
    texture->Apply();
    return texture;
}
