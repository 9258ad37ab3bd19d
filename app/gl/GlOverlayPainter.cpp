#include "app/gl/GlOverlayPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "app/gl/GlResources.h"
#include "app/gl/GlVertexLayout.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace {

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
        glDeleteBuffers(1, &buffer_);
    }
}

bool GlOverlayPainter::Initialize(std::string* error) {
    if (!shader_.Build(kVertexShader, kFragmentShader, error)) {
        *error = "overlay " + *error;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GlVertexLayout::kOverlay.Apply();
    glBindVertexArray(0);
    return true;
}

void GlOverlayPainter::Begin(int width, int height) {
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
    vertices_.clear();
    clips_.clear();
    batchTexture_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlOverlayPainter::End() {
    Flush();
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
    const auto quads = font->Layout(text, pixelHeight, &size);
    // The anchor names a point of the rectangle and the same point of the text block.
    const int index = static_cast<int>(anchor);
    const float fx = static_cast<float>(index % 3) * 0.5f;
    const float fy = 1.0f - static_cast<float>(index / 3) * 0.5f;
    const glm::vec2 point(rect.x + rect.width * fx, rect.y + rect.height * fy);
    const glm::vec2 origin = point + engine::TextAnchorOffset(anchor, size);
    const unsigned int id = resources_.Texture(*font->texture());
    for (const auto& q : quads) {
        // Whole pixels keep small text sharp.
        const glm::vec2 shift = glm::round(origin);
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
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    Flush();
    clips_.push_back(clip);
    ApplyClip();
}

void GlOverlayPainter::PopClip() {
    if (clips_.empty()) {
        return;
    }
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void GlOverlayPainter::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& c = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
              static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
}

void GlOverlayPainter::Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                            const glm::vec2& uvMax, const glm::vec4& color, unsigned int texture) {
    if (texture != batchTexture_) {
        Flush();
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

void GlOverlayPainter::Flush() {
    if (vertices_.empty()) {
        return;
    }
    shader_.Use();
    glUniform2f(shader_.Uniform("uSize"), width_, height_);
    glUniform1i(shader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(
        GL_TRIANGLES, 0,
        static_cast<GLsizei>(vertices_.size() / GlVertexLayout::kOverlay.floatsPerVertex()));
    glBindVertexArray(0);
    vertices_.clear();
}
