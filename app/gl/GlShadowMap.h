#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/gl/GlShader.h"
#include "engine/physics/Bounds.h"
#include "engine/render/RenderQueue.h"

class GlResources;

// The sun's shadow map: a square depth texture of what the casters hide from the light, drawn
// with a depth-only shader (bent by the wind like the meshes it stands for), and read back
// through hardware-filtered comparisons (sampler2DShadow).
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Needs a current context. On failure returns false with the reason in `error`.
    bool Initialize(std::string* error);
    // Storage of `size` texels a side, made again only when the size changes; 0 frees it. False
    // when the driver refuses it (then there is no map); a refused size is not asked for again
    // until another size has been.
    bool Resize(int size);
    int size() const { return size_; }
    bool ready() const { return size_ > 0; }
    unsigned int texture() const { return texture_; }

    // Draws the depth of `casters` worth casting (their opaque sub-meshes) as
    // `lightViewProjection` sees them into the map, leaving its
    // framebuffer bound and the viewport at its size. `time` rocks swaying meshes as the mesh
    // shader does. Returns the draw calls made.
    int Render(const std::vector<engine::RenderQueue::Item>& casters,
               const glm::mat4& lightViewProjection, const glm::vec3& eye, float time,
               GlResources& resources);

    // Whether a caster with this world box, seen from `eye`, is worth its draw. Not a piece lying
    // flat on the ground (a road, a slab of grass): its shadow would be a rim a few centimetres
    // wide, and such pieces cover most of the map. Not one so small for its distance from the
    // camera that its shadow would be a few pixels: those cost a draw each and nobody sees them.
    static bool WorthCasting(const engine::Bounds& world, const glm::vec3& eye);

private:
    void Free();

    GlShader shader_;
    int model_ = -1, viewProjection_ = -1, sway_ = -1, wind_ = -1, time_ = -1;
    unsigned int framebuffer_ = 0;
    unsigned int texture_ = 0;
    int size_ = 0;
    int refused_ = 0;  // the size the driver last refused
};
