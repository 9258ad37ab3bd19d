#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/gl/GlMeshShader.h"
#include "app/gl/GlMultisampleTarget.h"
#include "app/gl/GlOverlayPainter.h"
#include "app/gl/GlParticlePainter.h"
#include "app/gl/GlResources.h"
#include "app/gl/GlShadowMap.h"
#include "app/gl/GlSkyPainter.h"
#include "app/gl/GlStreamBuffer.h"
#include "app/gl/LocalLights.h"
#include "app/gl/ShadowFrustum.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ViewCuller.h"

namespace engine {
class Camera;
class Light;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

// Draws a frame with OpenGL 3.3: the enabled MeshRenderers and TextMeshes of the live scenes that
// the main camera can see (engine::RenderQueue culls and orders them), lit by the sun (the first
// directional light) with its shadows, hemisphere ambient light and the nearest point and spot
// lights, under the gradient sky and linear fog of engine::RenderSettings; then the 2D overlay
// (engine::Overlay's drawers) on top. engine::RenderQuality::Current(), read at the start of each
// frame, sets the shadow map's size, the multisampling, how far anything is drawn and how many
// local lights count. Meshes and textures go to the GPU once and again only when they change; the
// per-frame text and overlay quads are written into buffers that only grow.
class GlRenderer {
public:
    // What the last frame cost.
    struct FrameCounts {
        // Every glDraw* call: the shadow pass, meshes, the sky, world texts and the overlay.
        int drawCalls = 0;
        // Of those, the sun's shadow pass.
        int shadowDrawCalls = 0;
        // Renderers and texts left out because the camera could not see them.
        int culled = 0;
    };

    // How far beyond that part, towards the sun, casters are still drawn into the map at most
    // (a low sun), and the height of the tallest caster that decides it for a higher one.
    static constexpr float kShadowCasterReach = 150.0f;
    static constexpr float kTallestCaster = 50.0f;

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context. On failure returns false with the reason in `error`.
    bool Initialize(std::string* error);
    // Draws into the bound framebuffer, `width` x `height` pixels.
    void Render(int width, int height);

    engine::OverlayPainter& overlay() { return overlay_; }
    const FrameCounts& lastFrame() const { return lastFrame_; }
    // Whether the driver draws on the CPU, found by Initialize; there multisampling is left out
    // whatever the quality asks. Tests set it to reach the multisampled path under Xvfb.
    bool softwareDriver() const { return softwareDriver_; }
    void SetSoftwareDriver(bool software) { softwareDriver_ = software; }

private:
    // What the mesh shader was last given, so draws in a row with the same material set nothing.
    struct MaterialState {
        bool valid = false;
        glm::vec4 color{1.0f};
        bool unlit = false;
        bool snowFree = false;
        float sway = 0.0f;
        glm::vec3 emission{0.0f};
        const engine::Texture* mainTex = nullptr;
        const engine::Texture* decal = nullptr;
        const engine::Texture* emissionMap = nullptr;
        uint64_t mainRevision = 0;
        uint64_t decalRevision = 0;
        uint64_t emissionRevision = 0;
    };
    // The camera's view as this frame draws it: the far plane and the fog pulled in to the
    // quality's draw distance.
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 eye{0.0f};
        // Nothing farther is drawn.
        float farDistance = 0.0f;
        float fogStart = 0.0f;
        float fogEnd = 0.0f;
    };
    // One world text's glyph quads in the frame's text buffer.
    struct TextRun {
        glm::mat4 model{1.0f};
        int firstVertex = 0;
        int vertexCount = 0;
    };

    View ViewOf(const engine::Camera& camera) const;
    // The sun's shadow box for this view, if the sun casts shadows this frame.
    bool FitShadows(const engine::Camera& camera, const View& view, const engine::Light* sun);
    void DrawCamera(engine::Camera& camera, int width, int height);
    // Binds what the 3D view is drawn into: the multisampled target, or the frame's own.
    bool BindViewTarget(int width, int height);
    void SetFrameUniforms(const View& view, const engine::Light* sun, bool shadows, bool sky);
    void DrawMeshes(const std::vector<engine::RenderQueue::Item>& items);
    void DrawMesh(const engine::RenderQueue::Item& item);
    void DrawSky(const View& view, const engine::Light* sun);
    void DrawTexts();
    // Lays the visible texts out into textVertices_ and textRuns_.
    void GatherTexts(const engine::FontAtlas& font);
    // The model matrix and the normal matrix that goes with it.
    void SetModel(const glm::mat4& model);
    void SetFrontFace(bool mirrored);
    // Colour, lighting and textures of one sub-mesh's material.
    void UseMaterial(const engine::Material& material);
    unsigned int TextureOrWhite(const engine::Texture* texture);
    // What a culled renderer draws with stays on the GPU for when it comes back into view.
    void KeepResources(const engine::MeshRenderer& renderer);

    GlResources resources_;
    GlMeshShader meshShader_;
    GlShadowMap shadowMap_;
    GlSkyPainter sky_;
    GlMultisampleTarget multisample_;
    GlOverlayPainter overlay_;
    GlParticlePainter particles_;
    engine::RenderQueue queue_;
    engine::RenderQuality quality_;
    ShadowFrustum shadowFrustum_;
    float shadowDistance_ = 0.0f;
    engine::ViewCuller shadowCuller_;
    LocalLights localLights_;
    MaterialState material_;
    int frontFace_ = 0;
    // The framebuffer the frame goes to (bound when Render was called), and whether it has
    // alpha, asked once per framebuffer.
    unsigned int destination_ = 0;
    unsigned int checkedDestination_ = ~0u;
    bool destinationAlpha_ = false;
    bool softwareDriver_ = false;  // see GlDriver::IsSoftware
    unsigned int textVao_ = 0;
    GlStreamBuffer textBuffer_;
    std::vector<float> textVertices_;
    std::vector<TextRun> textRuns_;
    std::vector<engine::FontAtlas::Quad> glyphs_;
    FrameCounts frame_;
    FrameCounts lastFrame_;
};
