/*
 * Sorts the enabled mesh renderers into what the camera draws, what it culls and what casts
 * shadows. Both Build overloads set the culler first and then run Gather, which refills the lists
 * in one pass and sorts the two drawn ones. A renderer can be a caster and also be drawn or
 * culled, but it is never both opaque and transparent.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Untextured surfaces first (most of a scene), then each texture's users together.
bool BeforeOpaque(const RenderQueue::Item& a, const RenderQueue::Item& b) {
    // std::less orders pointers to unrelated objects consistently; a plain < on them is
    // unspecified, and the sort needs a strict order.
    const std::less<const Texture*> less;
    if (a.unlit != b.unlit) {
        return !a.unlit;
    }
    if (a.mainTexture != b.mainTexture) {
        return less(a.mainTexture, b.mainTexture);
    }
    if (a.decal != b.decal) {
        return less(a.decal, b.decal);
    }
    // Parts of one piece have equal distances, so the order they were enabled in decides.
    // std::sort is not stable and would not keep it by itself.
    return std::tie(a.distance, a.order) < std::tie(b.distance, b.order);
}

// The top-level piece a renderer belongs to: the child of its hierarchy's root it is under (or
// the root itself). A car's body, tyres and hubs go together.
const Transform& PieceOf(const Transform& transform) {
    const Transform* t = &transform;
    // Stops one step below the root: for hub, car, city, the hub climbs to the car, whose parent
    // has no parent itself.
    while (t->parent() != nullptr && t->parent()->parent() != nullptr) {
        t = t->parent();
    }
    return *t;
}

bool BeforeTransparent(const RenderQueue::Item& a, const RenderQueue::Item& b) {
    // Compared exactly, because a tolerance would make "equal" non-transitive and break the
    // ordering std::sort relies on.
    if (a.distance != b.distance) {
        return a.distance > b.distance;
    }
    return a.order < b.order;
}

}  // namespace

bool RenderQueue::Drawable(const MeshRenderer& renderer) {
    return renderer.mesh != nullptr && !renderer.mesh->positions.empty() &&
           !renderer.materials.empty();
}

bool RenderQueue::Transparent(const MeshRenderer& renderer) {
    return std::any_of(renderer.materials.begin(), renderer.materials.end(),
                       [](const auto& m) { return m != nullptr && m->IsTransparent(); });
}

bool RenderQueue::CastsShadow(const MeshRenderer& renderer) {
    return std::any_of(renderer.materials.begin(), renderer.materials.end(),
                       [](const auto& m) { return m != nullptr && !m->IsTransparent(); });
}

void RenderQueue::Build(const Camera& camera) {
    culler_.Set(camera);
    Gather(camera.transform().position(), nullptr);
}

void RenderQueue::Build(const ViewCuller& view, const glm::vec3& eye, const ViewCuller* shadow) {
    culler_ = view;
    Gather(eye, shadow);
}

void RenderQueue::Gather(const glm::vec3& eye, const ViewCuller* shadow) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    culled_.clear();
    int order = 0;
    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        // Counted before the skips below, so a renderer that is not drawable or visible does not
        // shift the numbers of the others.
        ++order;
        if (!Drawable(*renderer)) {
            continue;
        }
        Item item;
        item.renderer = renderer;
        item.order = order;
        item.localToWorld = renderer->transform().localToWorldMatrix();
        const Bounds world = ViewCuller::ToWorld(renderer->mesh->bounds(), item.localToWorld);
        // Must come before the camera's test: a caster out of view still throws its shadow into
        // it.
        if (shadow != nullptr && CastsShadow(*renderer) && shadow->Visible(world)) {
            casters_.push_back(item);
        }
        if (!culler_.Visible(world)) {
            culled_.push_back(renderer);
            continue;
        }
        if (Transparent(*renderer)) {
            item.distance = glm::distance(world.center, eye);
            transparent_.push_back(item);
            continue;
        }
        // Measured to the piece, not the part, so that its parts tie. With a null first material
        // the keys keep their defaults, which sorts the renderer with the lit, untextured ones.
        item.distance = glm::distance(PieceOf(renderer->transform()).position(), eye);
        if (const Material* first = renderer->material()) {
            item.mainTexture = first->GetTexture(Material::kMainTex).get();
            item.decal = first->GetTexture(Material::kDecalMap).get();
            item.unlit = first->unlit;
        }
        opaque_.push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), BeforeOpaque);
    std::sort(transparent_.begin(), transparent_.end(), BeforeTransparent);
}

}  // namespace engine
