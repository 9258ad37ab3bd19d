#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::OnEnable() {
    enabled_.push_back(this);
}

void TextMesh::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine
