#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/render/OverlayPainter.h"

// A button-looking rectangle with a caption, drawn on the overlay while enabled. It stands in for
// the real UI until that arrives.
class DemoButton : public engine::ComponentBase<DemoButton> {
public:
    std::string caption = "START";
    glm::vec4 color{0.95f, 0.55f, 0.10f, 1.0f};
    glm::vec4 captionColor{1.0f};

    // Where it sits on an image of `size` pixels: the bottom-right corner, 200 x 60 at 720 high,
    // scaled with the height.
    static engine::OverlayPainter::Rect RectFor(glm::vec2 size);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(engine::OverlayPainter& painter) const;
    int token_ = 0;
};
