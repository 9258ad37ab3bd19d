#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) {
    if (materials.empty()) {
        materials.push_back(std::move(value));
    } else {
        materials.front() = std::move(value);
    }
}

void MeshRenderer::OnEnable() {
    enabled_.push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine
