#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::OnEnable() {
    if (enabled_.capacity() == 0) {
        enabled_.reserve(256);  // a sign shown mid-game then takes no allocation
    }
    enabled_.push_back(this);
}

void TextMesh::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine
