#pragma once

#include <memory>
#include <string>

#include "app/gl/GlOverlayPainter.h"
#include "app/gl/GlResources.h"
#include "app/gl/GlShader.h"

namespace engine {
class Camera;
}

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
    void DrawMeshes(const glm::mat4& view, bool transparent, const glm::vec3& cameraPosition);
    void DrawTexts(const glm::mat4& view);

    GlResources resources_;
    GlShader meshShader_;
    GlOverlayPainter overlay_;
    unsigned int textVao_ = 0;
    unsigned int textBuffer_ = 0;
};
