#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/TextAnchor.h"

namespace engine {

class Texture;

// Draws the 2D layer over the scene (the UI). Coordinates are pixels of the drawn image with the
// origin at the bottom-left and y up, like screen positions; later calls draw over earlier ones.
class OverlayPainter {
public:
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    virtual ~OverlayPainter() = default;

    // Size of the image in pixels.
    virtual glm::vec2 size() const = 0;

    virtual void DrawRect(const Rect& rect, const glm::vec4& color) = 0;
    // `uv` picks the part of the texture to show (0..1, y up); `tint` multiplies it.
    virtual void DrawTexture(const Rect& rect, const Texture& texture,
                             const glm::vec4& tint = glm::vec4(1.0f),
                             const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f}) = 0;
    // Text with lines `pixelHeight` tall, placed in `rect` at the point `anchor` names.
    virtual void DrawText(std::string_view text, const Rect& rect, float pixelHeight,
                          const glm::vec4& color, TextAnchor anchor = TextAnchor::MiddleCenter) = 0;

    // Drawing is clipped to the intersection of every pushed rectangle (scrolling lists, masks).
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
