#pragma once

namespace engine {

class OverlayPainter;

// Draws every active canvas's images, raw images and texts onto the 2D layer, in the order
// UiTraversal gives, so later siblings and children cover earlier ones.
class UiRenderer {
public:
    // Registers the UI as a drawer of the overlay, replacing an earlier registration.
    static void Install();
    static void Draw(OverlayPainter& painter);

private:
    static inline int token_ = 0;
};

}  // namespace engine
