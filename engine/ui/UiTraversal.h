#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/ListTail.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

// Walks the active objects of every root canvas in draw order (canvases by sortOrder; inside one,
// a parent before its children, earlier siblings before later ones) with their screen rectangles
// and the screen pixels per reference pixel there. Drawing and hit-testing share it, so what is
// drawn on top is what takes the press.
class UiTraversal {
public:
    // visit(GameObject&, const ScreenRect&, glm::vec2 unit)
    template <class F>
    static void Visit(F&& visit) {
        // One list for every walk, each nested walk on top of the one that started it, so a
        // frame's drawing allocates nothing once it has grown.
        static std::vector<Canvas*> canvases;
        const ListTail tail(canvases);
        const size_t begin = tail.begin();
        Canvas::RootCanvases(canvases);
        const size_t end = canvases.size();
        // By index: a nested walk may grow the list and move it.
        for (size_t i = begin; i < end; ++i) {
            Canvas* canvas = canvases[i];
            VisitNode(canvas->gameObject(), canvas->screenRect(), glm::vec2(canvas->scaleFactor()),
                      true, visit);
        }
    }

private:
    template <class F>
    static void VisitNode(GameObject& object, const ScreenRect& parentRect, glm::vec2 unit,
                          bool isCanvasRoot, F& visit) {
        if (!object.activeSelf()) {
            return;
        }
        ScreenRect rect = parentRect;
        glm::vec2 childUnit = unit;
        if (!isCanvasRoot) {
            if (const auto* rt = object.GetComponent<RectTransform>()) {
                rect = rt->Place(parentRect, unit, &childUnit);
            }
        }
        visit(object, rect, childUnit);
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            VisitNode(t.GetChild(i)->gameObject(), rect, childUnit, false, visit);
        }
    }
};

}  // namespace engine
