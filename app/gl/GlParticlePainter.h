#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/gl/GlShader.h"
#include "app/gl/GlStreamBuffer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Camera;
}  // namespace engine

// Draws every enabled engine::ParticleSystem, one instanced draw call each: the alive particles
// of all systems go into one stream buffer, one instance per particle, and the vertex shader
// turns a fixed four-corner quad into a streak along the particle's motion, a soft round flake or
// a tumbling leaf, facing the camera. Blended over the scene, hidden behind what is nearer, fogged
// as meshes are, not lit but dimmed with the ambient light so rain does not glow at night.
class GlParticlePainter {
public:
    // The linear fog the meshes were drawn with.
    struct FogParams {
        bool enabled = false;
        glm::vec3 color{0.0f};
        float start = 0.0f;
        float end = 1.0f;

        // The fog of engine::RenderSettings.
        static FogParams FromSettings();
    };

    GlParticlePainter() = default;
    ~GlParticlePainter();
    GlParticlePainter(const GlParticlePainter&) = delete;
    GlParticlePainter& operator=(const GlParticlePainter&) = delete;

    // Needs a current context. On failure returns false with the reason in `error`.
    bool Initialize(std::string* error);
    // Draws into the bound framebuffer over the scene already in it (its depth included). Leaves
    // blending, depth writes and face culling as it found them; its own program and vertex array
    // are left unbound.
    void Draw(const engine::Camera& camera, const glm::mat4& view, const glm::mat4& projection,
              const FogParams& fog);
    // Draw calls made by the last Draw.
    int drawCalls() const { return drawCalls_; }

private:
    // One system's particles in the frame's instance buffer.
    struct Run {
        const engine::ParticleSystem* system = nullptr;
        size_t first = 0;
        size_t count = 0;
    };
    struct Uniforms {
        int view = -1, projection = -1, shape = -1, streakTime = -1, pixelSize = -1;
        int color = -1, dim = -1, fog = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
    };

    // Points the per-particle attributes at the instance buffer from `first` particle on.
    void PointInstancesAt(size_t first) const;

    GlShader shader_;
    Uniforms uniforms_;
    unsigned int vao_ = 0;
    unsigned int corners_ = 0;
    GlStreamBuffer instances_;
    // Kept from frame to frame so a steady frame allocates nothing.
    std::vector<engine::ParticleSystem::Particle> particles_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
};
