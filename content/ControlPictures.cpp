#include "content/ControlPictures.h"

#include <cmath>

#include <glm/glm.hpp>

#include "content/PictureCanvas.h"
#include "engine/render/Texture.h"

namespace {

using Shape = PictureCanvas::Shape;

const glm::vec4 kInk{0.08f, 0.09f, 0.12f, 0.9f};
const glm::vec4 kRim{0.22f, 0.25f, 0.32f, 0.85f};
const glm::vec4 kSpoke{0.32f, 0.36f, 0.45f, 0.85f};
const glm::vec4 kHub{0.45f, 0.50f, 0.60f, 0.9f};
const glm::vec4 kMark{0.98f, 0.78f, 0.20f, 1.0f};

// `v` turned `degrees` clockwise (y up).
glm::vec2 Clockwise(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// One wheel round `centre`, turned `degrees` clockwise, `radius` to the rim's outer edge.
void PaintWheel(PictureCanvas& canvas, glm::vec2 centre, float radius, float degrees) {
    const float rimWidth = 0.17f * radius;
    const float rimMiddle = radius - rimWidth * 0.5f;
    const Shape rim = PictureCanvas::Ring(centre, rimMiddle, rimWidth);
    // Spokes to the left, the right and down, as a bus's wheel is built.
    for (const glm::vec2 direction :
         {glm::vec2(-1.0f, -0.12f), glm::vec2(1.0f, -0.12f), glm::vec2(0.0f, -1.0f)}) {
        const glm::vec2 end =
            centre + Clockwise(glm::normalize(direction), degrees) * (rimMiddle - 1.0f);
        canvas.Paint(PictureCanvas::Line(centre, end, 0.15f * radius), kSpoke, kInk, 1.5f);
    }
    canvas.Paint(rim, kRim, kInk, 2.0f);
    const glm::vec2 top = centre + Clockwise({0.0f, rimMiddle}, degrees);
    canvas.Paint(PictureCanvas::Intersect(rim, PictureCanvas::Circle(top, 0.24f * radius)), kMark);
    canvas.Paint(PictureCanvas::Circle(centre, 0.26f * radius), kHub, kInk, 2.0f);
}

}  // namespace

std::shared_ptr<engine::Texture> ControlPictures::DrawSteeringWheel() {
    constexpr int kRows = (kWheelFrames + kWheelColumns - 1) / kWheelColumns;
    PictureCanvas canvas(kWheelColumns * kWheelFrameSize, kRows * kWheelFrameSize);
    const float size = static_cast<float>(kWheelFrameSize);
    for (int frame = 0; frame < kWheelFrames; ++frame) {
        const glm::vec2 corner(static_cast<float>(frame % kWheelColumns) * size,
                               static_cast<float>(frame / kWheelColumns) * size);
        // A clear margin keeps a frame's neighbours out of its filtered edge.
        PaintWheel(canvas, corner + size * 0.5f, size * 0.5f - 4.0f,
                   360.0f * static_cast<float>(frame) / static_cast<float>(kWheelFrames));
    }
    return canvas.Finish("Steering wheel");
}
