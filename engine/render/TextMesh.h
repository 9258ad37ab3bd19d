#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/render/TextAnchor.h"

namespace engine {

// Text drawn in the world on its object's local XY plane, readable from -Z (a camera looking
// along the object's forward sees it the right way round). Unlit, but fogged like the rest.
class TextMesh final : public ComponentBase<TextMesh> {
public:
    std::string text;
    glm::vec4 color{1.0f};
    // Height of one line in local units.
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // Enabled labels on active objects of live scenes, in the order they were enabled.
    static const std::vector<TextMesh*>& Enabled() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<TextMesh*> enabled_;
};

}  // namespace engine
