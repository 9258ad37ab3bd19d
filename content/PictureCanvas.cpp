/*
 * Builds pictures from signed distance functions: a shape is a function from a point to its
 * distance from the edge, paired with a box that limits which pixels are tried. The static makers
 * give basic shapes, and the combining ones wrap the functions of others, so a compound shape is
 * evaluated as nested calls for each pixel. The paint methods differ only in the colour they hand
 * to PaintWith, which turns distance into coverage and blends into the shared float buffer
 * pixels_. Calls paint over earlier ones, so their order is the stacking order. Finish copies the
 * buffer into a texture and leaves the canvas unchanged.
 */
#include "content/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture.h"

namespace {

// How much of a pixel a shape covers when the pixel's centre is `inside` pixels within its edge.
float Coverage(float inside) {
    // A ramp one pixel wide centred on the edge: -0.5 gives 0, 0 gives 0.5 and 0.5 gives 1.
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point between the ends, which rounds a stroke's caps. A segment
    // of no length would divide by zero, so it counts as the point `a`.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// `colour` laid over `under` with opacity `alpha`; both keep straight (not premultiplied) alpha.
glm::vec4 Over(const glm::vec4& under, const glm::vec3& colour, float alpha) {
    const float a = alpha + under.a * (1.0f - alpha);
    if (a <= 0.0f) {
        return glm::vec4(0.0f);
    }
    // Dividing by the joint alpha keeps the colour straight: red at 0.5 over a clear pixel stays
    // full red with alpha 0.5 instead of darkening to half red.
    const glm::vec3 rgb = (colour * alpha + glm::vec3(under) * under.a * (1.0f - alpha)) / a;
    return glm::vec4(rgb, a);
}

}  // namespace

PictureCanvas::Shape PictureCanvas::Circle(glm::vec2 centre, float radius) {
    return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - radius,
            centre + radius};
}

PictureCanvas::Shape PictureCanvas::Box(glm::vec2 min, glm::vec2 max, float round) {
    const glm::vec2 lo = glm::min(min, max);
    const glm::vec2 hi = glm::max(min, max);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    // A radius above half the shorter side would turn the inner box inside out.
    const float r = std::clamp(round, 0.0f, std::min(half.x, half.y));
    return {[=](glm::vec2 p) {
                // `q` is measured from the box shrunk by `r`. With half sizes 5 and 2 and r = 1, a
                // point 4.5 and 1.5 from the centre gives q = (0.5, 0.5) and a distance of 0.71 -
                // 1 = -0.29, just inside the rounded corner.
                const glm::vec2 q = glm::abs(p - centre) - half + r;
                return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            lo, hi};
}

PictureCanvas::Shape PictureCanvas::Line(glm::vec2 a, glm::vec2 b, float width) {
    const float r = width * 0.5f;
    return {[=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; }, glm::min(a, b) - r,
            glm::max(a, b) + r};
}

// `radius` runs to the middle of the band: radius 10 and width 4 cover 8 to 12.
PictureCanvas::Shape PictureCanvas::Ring(glm::vec2 centre, float radius, float width) {
    const float r = width * 0.5f;
    return {[=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - r; },
            centre - (radius + r), centre + (radius + r)};
}

PictureCanvas::Shape PictureCanvas::Polygon(std::vector<glm::vec2> corners) {
    glm::vec2 lo(0.0f);
    glm::vec2 hi(0.0f);
    if (!corners.empty()) {
        lo = hi = corners.front();
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    return {[corners = std::move(corners)](glm::vec2 p) {
                if (corners.size() < 3) {
                    return 1e9f;
                }
                // The nearest edge gives the distance; crossings of a ray to the right give the
                // side.
                float nearest = 1e9f;
                bool inside = false;
                // `j` trails `i` by one and starts at the last corner, so the closing edge is
                // included.
                for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const glm::vec2 a = corners[j];
                    const glm::vec2 b = corners[i];
                    nearest = std::min(nearest, SegmentDistance(p, a, b));
                    // Counting just one end as above makes a corner shared by two edges count
                    // correctly, and skips level edges, whose division would be by zero.
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                        inside = !inside;
                    }
                }
                return inside ? -nearest : nearest;
            },
            lo, hi};
}

// The smaller distance wins, so an edge of one shape buried in the other gets no outline.
PictureCanvas::Shape PictureCanvas::Union(Shape a, Shape b) {
    const glm::vec2 lo = glm::min(a.min, b.min);
    const glm::vec2 hi = glm::max(a.max, b.max);
    return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) {
                return std::min(a(p), b(p));
            },
            lo, hi};
}

PictureCanvas::Shape PictureCanvas::Intersect(Shape a, Shape b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max, b.max);
    return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) {
                return std::max(a(p), b(p));
            },
            lo, hi};
}

// Negating `b` swaps its inside and outside. Cutting only removes area, so the box of `a` still
// holds.
PictureCanvas::Shape PictureCanvas::Cut(Shape a, Shape b) {
    const glm::vec2 lo = a.min;
    const glm::vec2 hi = a.max;
    return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) {
                return std::max(a(p), -b(p));
            },
            lo, hi};
}

PictureCanvas::Shape PictureCanvas::Grow(Shape shape, float by) {
    // The box must move with the edge, or PaintWith would clip the widened part.
    const glm::vec2 lo = shape.min - by;
    const glm::vec2 hi = shape.max + by;
    return {[d = std::move(shape.distance), by](glm::vec2 p) { return d(p) - by; }, lo, hi};
}

PictureCanvas::PictureCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

void PictureCanvas::Paint(const Shape& shape, glm::vec4 fill) {
    PaintWith(shape, [fill](glm::vec2, float) { return fill; });
}

void PictureCanvas::Paint(const Shape& shape, glm::vec4 fill, glm::vec4 outline,
                          float outlineWidth) {
    PaintWith(shape, [=](glm::vec2, float inside) {
        // With an outline 3 wide, a depth of 2 is all outline, 3 an even mix and 4 all fill.
        return glm::mix(fill, outline, Coverage(outlineWidth - inside));
    });
}

void PictureCanvas::PaintGradient(const Shape& shape, glm::vec4 bottom, glm::vec4 top) {
    const float y0 = shape.min.y;
    // The floor keeps a shape of no height from dividing by zero.
    const float span = std::max(shape.max.y - shape.min.y, 1e-3f);
    PaintWith(shape, [=](glm::vec2 p, float) {
        return glm::mix(bottom, top, std::clamp((p.y - y0) / span, 0.0f, 1.0f));
    });
}

void PictureCanvas::PaintWith(const Shape& shape,
                              const std::function<glm::vec4(glm::vec2, float)>& colour) {
    // One pixel beyond the box: the anti-aliased edge reaches half a pixel outside the shape.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distances are taken at pixel centres, half a pixel in from the integer corner.
            const glm::vec2 p = glm::vec2(x, y) + 0.5f;
            const float inside = -shape.distance(p);
            const float cover = Coverage(inside);
            if (cover <= 0.0f) {
                continue;
            }
            const glm::vec4 c = colour(p, inside);
            glm::vec4& pixel = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                       static_cast<size_t>(x)];
            pixel = Over(pixel, glm::vec3(c), c.a * cover);
        }
    }
}

std::shared_ptr<engine::Texture> PictureCanvas::Finish(const std::string& name) const {
    auto texture = std::make_shared<engine::Texture>(
        width_, height_, engine::Texture::Format::RGBA8, glm::vec4(0.0f));
    texture->name = name;
    texture->wrapMode = engine::Texture::WrapMode::Clamp;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            texture->SetPixel(x, y,
                              pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                      static_cast<size_t>(x)]);
        }
    }
    texture->Apply();
    return texture;
}
