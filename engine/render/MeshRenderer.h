#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh at its object's transform. Sub-mesh i uses materials[i] (the last material when
// there are fewer). Copies (Instantiate) share the mesh and materials.
class MeshRenderer final : public ComponentBase<MeshRenderer> {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The first material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    // Replaces the first material.
    void SetMaterial(std::shared_ptr<Material> value);

    // Enabled renderers on active objects of live scenes, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<MeshRenderer*> enabled_;
};

}  // namespace engine
