#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// The root of a UI tree, covering the whole screen. Layout is authored at the reference
// resolution and scaled with the screen: the scale is a blend, in log space, of the width ratio
// and the height ratio (matchWidthOrHeight 0 follows the width, 1 the height, 0.5 - the default -
// halves the difference, so a 4:3 or 21:9 window neither crops nor shrinks the layout much).
//
// A Canvas below another canvas is laid out as an ordinary child of that canvas.
class Canvas final : public ComponentBase<Canvas> {
public:
    // Canvases with a higher order draw, and take presses, above lower ones.
    int sortOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel at the current screen size.
    float scaleFactor() const;
    static float ScaleFor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);
    // The whole screen.
    ScreenRect screenRect() const;
    // False when an ancestor has a canvas too.
    bool isRootCanvas() const;

    // Active, enabled root canvases in draw order: lower sortOrder first, equal orders in the
    // order they were enabled.
    static std::vector<Canvas*> RootCanvases();
    // The same, appended to `out`: a kept list allocates nothing (every frame draws through it).
    static void RootCanvases(std::vector<Canvas*>& out);
    // The root canvas whose tree holds `object` (the enabled canvas on its highest ancestor or on
    // itself), or nullptr. Says nothing of whether `object` itself is active.
    static Canvas* RootCanvasOf(const GameObject& object);
    // Whether root canvas `a` is drawn, and hit, below root canvas `b` (RootCanvases' order).
    static bool DrawsBelow(const Canvas& a, const Canvas& b);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Ref<Canvas>> enabled_;
};

}  // namespace engine
