#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/gl/GlOverlayPainter.h"
#include "app/gl/GlResources.h"
#include "app/gl/GlShader.h"
#include "app/gl/GlStreamBuffer.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderQueue.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

// Draws a frame with OpenGL 3.3: the enabled MeshRenderers and TextMeshes of the live scenes that
// the main camera can see (engine::RenderQueue culls and orders them), lit by the first
// directional light and the ambient colour, with linear fog; then the 2D overlay
// (engine::Overlay's drawers) on top. Meshes and textures go to the GPU once and again only when
// they change; the per-frame text and overlay quads are written into buffers that only grow.
class GlRenderer {
public:
    // What the last frame cost.
    struct FrameCounts {
        // Every glDraw* call: meshes, world texts and the overlay.
        int drawCalls = 0;
        // Renderers and texts left out because the camera could not see them.
        int culled = 0;
    };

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

private:
    // The mesh shader's uniforms, looked up once.
    struct Uniforms {
        int model = -1, view = -1, projection = -1, normalMatrix = -1;
        int color = -1, mainTex = -1, decalMap = -1, hasMainTex = -1, hasDecal = -1;
        int unlit = -1, alphaCutoff = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1;
        int fog = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
    };
    // What the mesh shader was last given, so draws in a row with the same material set nothing.
    struct MaterialState {
        bool valid = false;
        glm::vec4 color{1.0f};
        bool unlit = false;
        const engine::Texture* mainTex = nullptr;
        const engine::Texture* decal = nullptr;
        uint64_t mainRevision = 0;
        uint64_t decalRevision = 0;
    };
    // One world text's glyph quads in the frame's text buffer.
    struct TextRun {
        glm::mat4 model{1.0f};
        int firstVertex = 0;
        int vertexCount = 0;
    };

    void DrawCamera(engine::Camera& camera, int width, int height);
    void SetFrameUniforms(engine::Camera& camera);
    void DrawMeshes(const std::vector<engine::RenderQueue::Item>& items);
    void DrawMesh(const engine::RenderQueue::Item& item);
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
    GlShader meshShader_;
    Uniforms uniforms_;
    GlOverlayPainter overlay_;
    engine::RenderQueue queue_;
    MaterialState material_;
    int frontFace_ = 0;
    unsigned int textVao_ = 0;
    GlStreamBuffer textBuffer_;
    std::vector<float> textVertices_;
    std::vector<TextRun> textRuns_;
    std::vector<engine::FontAtlas::Quad> glyphs_;
    FrameCounts frame_;
    FrameCounts lastFrame_;
};
