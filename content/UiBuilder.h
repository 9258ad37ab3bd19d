#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

// Builds the pieces of the screens: canvases, rectangles, labels and buttons. Positions and sizes
// are in reference pixels (1280 x 720), measured from the anchor.
class UiBuilder {
public:
    // Where a rectangle hangs in its parent; the rectangle's own pivot is the same point.
    struct Anchor {
        glm::vec2 point;
        // The points themselves, for builders that take a point.
        static inline const glm::vec2 kCenter{0.5f, 0.5f};
        static inline const glm::vec2 kTop{0.5f, 1.0f};
        static inline const glm::vec2 kBottom{0.5f, 0.0f};
        static inline const glm::vec2 kTopLeft{0.0f, 1.0f};
        static inline const glm::vec2 kTopRight{1.0f, 1.0f};
        static inline const glm::vec2 kBottomLeft{0.0f, 0.0f};
        static inline const glm::vec2 kBottomRight{1.0f, 0.0f};
        static inline const glm::vec2 kLeft{0.0f, 0.5f};
        static inline const glm::vec2 kRight{1.0f, 0.5f};
        static Anchor Center() { return {kCenter}; }
        static Anchor Top() { return {kTop}; }
        static Anchor Bottom() { return {kBottom}; }
        static Anchor TopLeft() { return {kTopLeft}; }
        static Anchor TopRight() { return {kTopRight}; }
        static Anchor BottomLeft() { return {kBottomLeft}; }
        static Anchor BottomRight() { return {kBottomRight}; }
        static Anchor Left() { return {kLeft}; }
        static Anchor Right() { return {kRight}; }
    };

    static engine::GameObject* Canvas(engine::Scene& scene, const std::string& name,
                                      int sortOrder = 0);
    // A rectangle of `size` at `position` from `anchor`.
    static engine::GameObject* Rect(engine::GameObject& parent, const std::string& name,
                                    Anchor anchor, glm::vec2 position, glm::vec2 size);
    // A rectangle covering its parent, less `inset` on every side.
    static engine::GameObject* Fill(engine::GameObject& parent, const std::string& name,
                                    float inset = 0.0f);
    // A coloured rectangle (raycast target only when asked, so it does not swallow presses).
    static engine::Image* Box(engine::GameObject& parent, const std::string& name, Anchor anchor,
                              glm::vec2 position, glm::vec2 size, glm::vec4 color,
                              bool catchesPresses = false);
    // A dimming shade over the whole of its parent, stretched with it so no screen shape leaves
    // an undimmed edge; it takes every press when asked (a modal panel).
    static engine::Image* Shade(engine::GameObject& parent, const std::string& name,
                                glm::vec4 color, bool catchesPresses = false);
    static engine::Text* Label(engine::GameObject& parent, const std::string& name,
                               const std::string& text, int fontSize, Anchor anchor,
                               glm::vec2 position, glm::vec2 size,
                               glm::vec4 color = glm::vec4(1.0f),
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A button: a face with a darker rim, a caption, and the engine's Button on the object named
    // `name` (the name scripts and tests click).
    static engine::GameObject* Button(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, Anchor anchor, glm::vec2 position,
                                      glm::vec2 size, glm::vec4 color, int fontSize = 28);
};
