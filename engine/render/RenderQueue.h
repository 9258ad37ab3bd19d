#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ViewCuller.h"

namespace engine {

class Camera;
class MeshRenderer;
class Texture;

// What one camera draws this frame, in drawing order: the enabled mesh renderers it can see,
// opaque ones grouped by the textures and lighting of their first material (the state a draw
// changes at most cost) and front to back within a group, so near surfaces hide far ones before
// they are shaded; transparent ones far to near, so nearer glass blends over what is behind it.
//
// Opaque renderers go front to back by the top-level piece they belong to (the child of their
// hierarchy's root: a car, a traffic light, a joined block of the city), and within one piece in
// the order they were enabled. Models lay parts flush against each other (a tyre's face on the
// body's side) and count on the later part drawing over the earlier one; sorting the parts by
// their own distance would flip that as the view moves.
//
// The lists are kept from frame to frame, so a steady scene builds them without allocating.
class RenderQueue {
public:
    struct Item {
        MeshRenderer* renderer = nullptr;
        glm::mat4 localToWorld{1.0f};
        // From the camera to its top-level piece's origin (opaque), or to the centre of its own
        // world box (transparent).
        float distance = 0.0f;
        // The first material's state, for grouping.
        const Texture* mainTexture = nullptr;
        const Texture* decal = nullptr;
        bool unlit = false;
        // Position among the enabled renderers: equal keys keep a steady order between frames.
        int order = 0;
    };

    void Build(const Camera& camera);
    // As Build, but seen through `view` from `eye` (the camera's view as the renderer limits it:
    // a nearer far plane, a draw distance). With `shadow` (the sun's view of the shadowed area),
    // also lists in casters() the opaque renderers it can see: they cast shadows into the view
    // whether or not the camera sees them.
    void Build(const ViewCuller& view, const glm::vec3& eye, const ViewCuller* shadow);

    const std::vector<Item>& opaque() const { return opaque_; }
    const std::vector<Item>& transparent() const { return transparent_; }
    // Renderers in the shadow's view that cast (see CastsShadow), in the order they were enabled
    // (only `renderer` and `localToWorld` are set); empty unless the last Build was given one.
    const std::vector<Item>& casters() const { return casters_; }
    // Renderers left out by the culler in the last Build.
    int culled() const { return static_cast<int>(culled_.size()); }
    // Those renderers: out of sight now, but still in the scene, so what they draw with is worth
    // keeping ready.
    const std::vector<MeshRenderer*>& culledRenderers() const { return culled_; }
    const ViewCuller& culler() const { return culler_; }

    // A renderer with a mesh, vertices and materials.
    static bool Drawable(const MeshRenderer& renderer);
    // One transparent material puts the whole renderer in the transparent pass.
    static bool Transparent(const MeshRenderer& renderer);
    // One opaque material is enough to cast a shadow: a car's body does, its glass does not.
    static bool CastsShadow(const MeshRenderer& renderer);

private:
    void Gather(const glm::vec3& eye, const ViewCuller* shadow);

    ViewCuller culler_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Item> casters_;
    std::vector<MeshRenderer*> culled_;
};

}  // namespace engine
