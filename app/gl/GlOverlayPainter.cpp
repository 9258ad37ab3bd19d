/*
 * Collects rectangles, textured quads and text as vertices on the CPU and draws them with one
 * blended shader. Begin resets the frame, the drawing methods feed Quad, and CloseBatch cuts the
 * growing vertex list into batches wherever the texture or the clip changes. End closes the last
 * batch, uploads the vertices and draws the batches in the order they were made. Initialize has to
 * succeed first, with the GL context current.
 */
#include "app/gl/GlOverlayPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/gl/GlResources.h"
#include "app/gl/GlVertexLayout.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace {

// Maps pixels to clip space from the bottom left corner: with uSize 800 by 600, (0, 0) becomes
// (-1, -1) and (400, 300) becomes (0, 0). Y runs upwards, as it does for glScissor, so clip
// rectangles need no flipping.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

GlOverlayPainter::~GlOverlayPainter() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
}

bool GlOverlayPainter::Initialize(std::string* error) {
    // A failed build returns before the vertex array is made, so vao_ stays 0 and the destructor
    // skips it.
    if (!shader_.Build(kVertexShader, kFragmentShader, error)) {
        *error = "overlay " + *error;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    buffer_.Create();
    glBindVertexArray(vao_);
    // A vertex array records the buffer that is bound when its attributes are set, so this bind
    // comes before Apply.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    GlVertexLayout::kOverlay.Apply();
    glBindVertexArray(0);
    return true;
}

void GlOverlayPainter::Begin(int width, int height) {
    // At least 1, because the vertex shader divides by the size.
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    batchStart_ = 0;
    batchTexture_ = 0;
    glViewport(0, 0, width, height);
}

void GlOverlayPainter::End() {
    CloseBatch();
    // Reset before the early return, so an empty image reports 0 draw calls rather than the
    // previous count.
    drawCalls_ = 0;
    if (batches_.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: alpha 0.5 over 1.0
    // gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(shader_.Uniform("uSize"), width_, height_);
    glUniform1i(shader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    buffer_.Write(vertices_.data(), vertices_.size() * sizeof(float));
    unsigned int texture = 0;
    bool clipped = false;
    glDisable(GL_SCISSOR_TEST);
    for (const Batch& b : batches_) {
        if (b.texture != texture) {
            texture = b.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
        } else if (clipped) {
            glDisable(GL_SCISSOR_TEST);
        }
        clipped = b.clipped;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                     static_cast<GLsizei>(b.vertexCount));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlOverlayPainter::DrawRect(const Rect& rect, const glm::vec4& color) {
    Quad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, glm::vec2(0.0f),
         glm::vec2(1.0f), color, resources_.WhiteTexture());
}

void GlOverlayPainter::DrawTexture(const Rect& rect, const engine::Texture& texture,
                                   const glm::vec4& tint, const Rect& uv) {
    const unsigned int id = resources_.Texture(texture);
    Quad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {uv.x, uv.y},
         {uv.x + uv.width, uv.y + uv.height}, tint, id);
}

void GlOverlayPainter::DrawText(std::string_view text, const Rect& rect, float pixelHeight,
                                const glm::vec4& color, engine::TextAnchor anchor) {
    auto font = engine::FontAtlas::Default();
    if (font == nullptr || text.empty()) {
        return;
    }
    glm::vec2 size(0.0f);
    font->Layout(text, pixelHeight, quads_, &size);
    // The anchor names a point of the rectangle and the same point of the text block.
    const int index = static_cast<int>(anchor);
    // The anchor's value is read as a 3 by 3 grid, row 0 at the top. Value 5 is column 2, row 1,
    // so fx = 1 and fy = 0.5: the middle of the right edge.
    const float fx = static_cast<float>(index % 3) * 0.5f;
    const float fy = 1.0f - static_cast<float>(index / 3) * 0.5f;
    const glm::vec2 point(rect.x + rect.width * fx, rect.y + rect.height * fy);
    const glm::vec2 origin = point + engine::TextAnchorOffset(anchor, size);
    const unsigned int id = resources_.Texture(*font->texture());
    for (const auto& q : quads_) {
        // Whole pixels keep small text sharp.
        const glm::vec2 shift = glm::round(origin);
        // Both corners move by the same whole number of pixels, so rounding never changes a
        // glyph's size.
        Quad(q.min + shift, q.max + shift, q.uvMin, q.uvMax, color, id);
    }
}

void GlOverlayPainter::PushClip(const Rect& rect) {
    Rect clip = rect;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float x0 = std::max(outer.x, rect.x);
        const float y0 = std::max(outer.y, rect.y);
        const float x1 = std::min(outer.x + outer.width, rect.x + rect.width);
        const float y1 = std::min(outer.y + outer.height, rect.y + rect.height);
        // Each stack entry is already cut to those below it, so only the top one matters. A width
        // of 100 from 0 and one of 50 from 80 leave 20 from 80. Rectangles that don't meet give
        // size 0, since glScissor rejects negative sizes.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The quads gathered so far belong to the old clip, so the batch closes before the stack
    // changes.
    CloseBatch();
    clips_.push_back(clip);
}

void GlOverlayPainter::PopClip() {
    if (clips_.empty()) {
        return;
    }
    CloseBatch();
    clips_.pop_back();
}

void GlOverlayPainter::Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                            const glm::vec2& uvMax, const glm::vec4& color, unsigned int texture) {
    // CloseBatch labels the finished batch with batchTexture_, so the new texture is stored only
    // afterwards.
    if (texture != batchTexture_) {
        CloseBatch();
        batchTexture_ = texture;
    }
    const float corners[6][4] = {
        {min.x, min.y, uvMin.x, uvMin.y}, {max.x, min.y, uvMax.x, uvMin.y},
        {max.x, max.y, uvMax.x, uvMax.y}, {min.x, min.y, uvMin.x, uvMin.y},
        {max.x, max.y, uvMax.x, uvMax.y}, {min.x, max.y, uvMin.x, uvMax.y},
    };
    for (const auto& c : corners) {
        GlVertexLayout::AppendOverlay(vertices_, {c[0], c[1]}, {c[2], c[3]}, color);
    }
}

size_t GlOverlayPainter::vertexCount() const {
    return vertices_.size() / static_cast<size_t>(GlVertexLayout::kOverlay.floatsPerVertex());
}

void GlOverlayPainter::CloseBatch() {
    const size_t end = vertexCount();
    if (end > batchStart_) {
        Batch batch;
        batch.firstVertex = batchStart_;
        batch.vertexCount = end - batchStart_;
        batch.texture = batchTexture_;
        if (!clips_.empty()) {
            const Rect& c = clips_.back();
            batch.clipped = true;
            batch.clip[0] = static_cast<int>(std::floor(c.x));
            batch.clip[1] = static_cast<int>(std::floor(c.y));
            batch.clip[2] = static_cast<int>(std::ceil(c.width));
            batch.clip[3] = static_cast<int>(std::ceil(c.height));
        }
        // A clip pushed and popped around nothing leaves the quads on either side in one batch.
        Batch* last = batches_.empty() ? nullptr : &batches_.back();
        // Merging needs adjoining vertices and the same texture and clip. After 12 vertices, a
        // push and pop with nothing between and 6 more with the same texture, one batch of 18
        // remains. Unclipped batches compare equal because their clip stays at zeros.
        if (last != nullptr && last->firstVertex + last->vertexCount == batch.firstVertex &&
            last->texture == batch.texture && last->clipped == batch.clipped &&
            std::equal(std::begin(last->clip), std::end(last->clip), std::begin(batch.clip))) {
            last->vertexCount += batch.vertexCount;
        } else {
            batches_.push_back(batch);
        }
    }
    batchStart_ = end;
}
