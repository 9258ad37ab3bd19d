/*
 * Turns a list of attribute sizes into attribute pointers and appends single vertices as floats;
 * the order in each Append function must match the sizes of kMesh or kOverlay.
 */
#include "app/gl/GlVertexLayout.h"

#include <epoxy/gl.h>

#include <cstddef>

void GlVertexLayout::Apply() const {
    const GLsizei stride = floatsPerVertex() * static_cast<GLsizei>(sizeof(float));
    size_t offset = 0;
    // For kMesh the attributes start at floats 0, 3, 6 and 8 with a stride of 48 bytes; for
    // kOverlay the closing 0 stops the loop after three.
    for (GLuint a = 0; a < sizes_.size() && sizes_[a] > 0; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes_[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes_[a]);
    }
}

void GlVertexLayout::AppendMesh(std::vector<float>& out, const glm::vec3& position,
                                const glm::vec3& normal, const glm::vec2& uv,
                                const glm::vec4& color) {
    out.insert(out.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z, uv.x,
                           uv.y, color.r, color.g, color.b, color.a});
}

void GlVertexLayout::AppendOverlay(std::vector<float>& out, const glm::vec2& position,
                                   const glm::vec2& uv, const glm::vec4& color) {
    out.insert(out.end(), {position.x, position.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
}
