#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
    return ScaleFor(glm::vec2(Input::screenWidth(), Input::screenHeight()), referenceResolution,
                    matchWidthOrHeight);
}

ScreenRect Canvas::screenRect() const {
    return ScreenRect{glm::vec2(0.0f), glm::vec2(Input::screenWidth(), Input::screenHeight())};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        const Canvas* above = t->gameObject().GetComponent<Canvas>();
        if (above != nullptr && above->enabled()) {
            return false;
        }
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> result;
    RootCanvases(result);
    return result;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    std::erase_if(enabled_, [](const Ref<Canvas>& c) { return !c; });
    const size_t begin = out.size();
    for (const Ref<Canvas>& c : enabled_) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c.Get());
        }
    }
    // By sortOrder, equal ones in the order they were enabled: an insertion sort, stable and
    // without the buffer a stable sort takes, over the few canvases there are.
    for (size_t i = begin + 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t j = i;
        for (; j > begin && out[j - 1]->sortOrder > moving->sortOrder; --j) {
            out[j] = out[j - 1];
        }
        out[j] = moving;
    }
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    // Every enabled canvas of a live, active tree is in the list, so the one highest up has no
    // enabled canvas above it: it is the root.
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const Ref<Canvas>& ref : enabled_) {
            Canvas* c = ref.Get();
            if (c != nullptr && &c->gameObject() == &t->gameObject() && c->isActiveAndEnabled()) {
                root = c;
                break;
            }
        }
    }
    return root;
}

bool Canvas::DrawsBelow(const Canvas& a, const Canvas& b) {
    if (a.sortOrder != b.sortOrder) {
        return a.sortOrder < b.sortOrder;
    }
    // Equal orders draw in the order they were enabled.
    for (const Ref<Canvas>& ref : enabled_) {
        const Canvas* c = ref.Get();
        if (c == &a || c == &b) {
            return c == &a && &a != &b;
        }
    }
    return false;
}

void Canvas::OnEnable() {
    std::erase_if(enabled_, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
    enabled_.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(enabled_, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

}  // namespace engine
