#pragma once

#include <memory>
#include <string>

#include "app/gl/GlOverlayPainter.h"
#include "app/gl/GlResources.h"
#include "app/gl/GlShader.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

// Draws a frame with OpenGL 3.3: every enabled MeshRenderer and TextMesh of the live scenes seen
// by the main camera, lit by the first directional light and the ambient colour, with
// linear fog; then the 2D overlay (engine::Overlay's drawers) on top.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context. On failure returns false with the reason in `error`.
    bool Initialize(std::string* error);
    // Draws into the bound framebuffer, `width` x `height` pixels.
    void Render(int width, int height);

    engine::OverlayPainter& overlay() { return overlay_; }

private:
    void DrawCamera(engine::Camera& camera, int width, int height);
    // One pass: the opaque renderers, or the transparent ones far to near.
    void DrawMeshes(bool transparent, const glm::vec3& cameraPosition);
    void DrawMesh(const engine::MeshRenderer& renderer);
    void DrawTexts();
    // The model matrix and the normal matrix that goes with it.
    void SetModel(const glm::mat4& model);
    // Colour, lighting and textures of one sub-mesh's material.
    void UseMaterial(const engine::Material& material);
    unsigned int TextureOrWhite(const engine::Texture* texture);

    GlResources resources_;
    GlShader meshShader_;
    GlOverlayPainter overlay_;
    unsigned int textVao_ = 0;
    unsigned int textBuffer_ = 0;
};
