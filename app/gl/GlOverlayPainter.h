#pragma once

#include <vector>

#include "app/gl/GlShader.h"
#include "app/gl/GlStreamBuffer.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/OverlayPainter.h"

class GlResources;

// The 2D layer in OpenGL: quads batched per texture and clip, drawn in call order with the scissor
// test doing the clipping. Begin/End frame the drawing of one image: the quads are gathered until
// End, which writes them to the GPU in one go and draws each batch from its part of the buffer.
class GlOverlayPainter : public engine::OverlayPainter {
public:
    explicit GlOverlayPainter(GlResources& resources) : resources_(resources) {}
    ~GlOverlayPainter() override;

    bool Initialize(std::string* error);
    void Begin(int width, int height);
    void End();
    // Draw calls made by the last End.
    int drawCalls() const { return drawCalls_; }

    glm::vec2 size() const override { return {width_, height_}; }
    void DrawRect(const Rect& rect, const glm::vec4& color) override;
    void DrawTexture(const Rect& rect, const engine::Texture& texture, const glm::vec4& tint,
                     const Rect& uv) override;
    void DrawText(std::string_view text, const Rect& rect, float pixelHeight,
                  const glm::vec4& color, engine::TextAnchor anchor) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

private:
    // Quads drawn with one texture under one clip; the clip in whole pixels.
    struct Batch {
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        unsigned int texture = 0;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
    };

    void Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
              const glm::vec2& uvMax, const glm::vec4& color, unsigned int texture);
    // Ends the open batch; quads after this start another.
    void CloseBatch();
    size_t vertexCount() const;

    GlResources& resources_;
    GlShader shader_;
    unsigned int vao_ = 0;
    GlStreamBuffer buffer_;
    std::vector<float> vertices_;
    std::vector<Batch> batches_;
    // Where the open batch's quads start, and its texture.
    size_t batchStart_ = 0;
    unsigned int batchTexture_ = 0;
    std::vector<Rect> clips_;
    // The glyphs of the text being drawn, kept to save an allocation per text.
    std::vector<engine::FontAtlas::Quad> quads_;
    int drawCalls_ = 0;
    float width_ = 1.0f;
    float height_ = 1.0f;
};
