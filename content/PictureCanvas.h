#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

// Paints flat, anti-aliased shapes one over another into a new RGBA picture: the menus' pictures
// drawn in code at start-up. Coordinates are pixels with y up, like the texture's rows.
class PictureCanvas {
public:
    // A shape as its signed distance from a point (negative inside) and the box it lies in.
    struct Shape {
        std::function<float(glm::vec2)> distance;
        glm::vec2 min;
        glm::vec2 max;
    };

    static Shape Circle(glm::vec2 centre, float radius);
    // An upright rectangle, its corners rounded by `round`.
    static Shape Box(glm::vec2 min, glm::vec2 max, float round = 0.0f);
    // A stroke from `a` to `b` with round ends.
    static Shape Line(glm::vec2 a, glm::vec2 b, float width);
    static Shape Ring(glm::vec2 centre, float radius, float width);
    // Any simple polygon, its corners in either order.
    static Shape Polygon(std::vector<glm::vec2> corners);
    static Shape Union(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    // `a` with `b` cut out of it.
    static Shape Cut(Shape a, Shape b);
    // `shape` widened by `by` on every side (narrowed when negative): the ink behind an outline.
    static Shape Grow(Shape shape, float by);

    // A clear picture.
    PictureCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Paint(const Shape& shape, glm::vec4 fill);
    // `fill` inside a band `outlineWidth` wide of `outline` along the shape's edge.
    void Paint(const Shape& shape, glm::vec4 fill, glm::vec4 outline, float outlineWidth);
    // A fill running from `bottom` to `top` across the shape's box (a sky, water).
    void PaintGradient(const Shape& shape, glm::vec4 bottom, glm::vec4 top);

    // The picture, clamped at its edges so it does not bleed when scaled.
    std::shared_ptr<engine::Texture> Finish(const std::string& name) const;

private:
    // Lays `colour(point, inside)` over each pixel the shape covers, weighted by its coverage.
    void PaintWith(const Shape& shape, const std::function<glm::vec4(glm::vec2, float)>& colour);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};
