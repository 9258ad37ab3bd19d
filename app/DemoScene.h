#pragma once

#include "engine/render/OverlayPainter.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

// A small scene to look at until the city exists: ground, sky, a few coloured boxes, a label, a
// camera, the sun, and a start button on a UI canvas.
class DemoScene {
public:
    static constexpr glm::vec4 kSkyColor{0.53f, 0.74f, 0.93f, 1.0f};
    static constexpr glm::vec4 kGroundColor{0.30f, 0.55f, 0.25f, 1.0f};
    static constexpr glm::vec4 kRedBoxColor{0.85f, 0.12f, 0.10f, 1.0f};
    static constexpr glm::vec4 kButtonColor{0.95f, 0.55f, 0.10f, 1.0f};

    // Builds the objects into `scene` (a build-list builder).
    static void Build(engine::Scene& scene);
    // Where the UI's start button lands on a screen of this size (bottom-right corner).
    static engine::OverlayPainter::Rect ButtonRect(glm::vec2 screenSize);

private:
    static void BuildUi(engine::Scene& scene);
};
