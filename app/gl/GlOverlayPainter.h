#pragma once

#include <vector>

#include "app/gl/GlShader.h"
#include "engine/render/OverlayPainter.h"

class GlResources;

// The 2D layer in OpenGL: quads batched per texture and drawn in call order, clipped with the
// scissor test. Begin/End frame the drawing of one image.
class GlOverlayPainter : public engine::OverlayPainter {
public:
    explicit GlOverlayPainter(GlResources& resources) : resources_(resources) {}
    ~GlOverlayPainter() override;

    bool Initialize(std::string* error);
    void Begin(int width, int height);
    void End();

    glm::vec2 size() const override { return {width_, height_}; }
    void DrawRect(const Rect& rect, const glm::vec4& color) override;
    void DrawTexture(const Rect& rect, const engine::Texture& texture, const glm::vec4& tint,
                     const Rect& uv) override;
    void DrawText(std::string_view text, const Rect& rect, float pixelHeight,
                  const glm::vec4& color, engine::TextAnchor anchor) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

private:
    void Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
              const glm::vec2& uvMax, const glm::vec4& color, unsigned int texture);
    void Flush();
    void ApplyClip();

    GlResources& resources_;
    GlShader shader_;
    unsigned int vao_ = 0;
    unsigned int buffer_ = 0;
    std::vector<float> vertices_;
    unsigned int batchTexture_ = 0;
    std::vector<Rect> clips_;
    float width_ = 1.0f;
    float height_ = 1.0f;
};
