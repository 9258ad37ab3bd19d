#include "app/gl/GlResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "app/gl/GlDriver.h"
#include "app/gl/GlVertexLayout.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

constexpr long kKeepFrames = 300;

// Into the bound `target` buffer of `capacity` bytes: in place when it fits, else into new storage
// of the exact size (a mesh rarely grows twice).
void Write(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes <= capacity && capacity > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        return;
    }
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    capacity = bytes;
}

void Upload(GlResources::GpuMesh& gpu, const engine::Mesh& mesh) {
    const size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * GlVertexLayout::kMesh.floatsPerVertex());
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        GlVertexLayout::AppendMesh(data, p, normal, uv, c);
    }
    // Indices out of range would read past the buffer on the GPU; drop such triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const bool inRange =
            mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n;
        for (size_t k = 0; k < 3; ++k) {
            indices.push_back(inRange ? mesh.indices[i + k] : 0);
        }
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    Write(GL_ARRAY_BUFFER, data.data(), data.size() * sizeof(float), gpu.vertexBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    Write(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint32_t),
          gpu.indexBytes);
    GlVertexLayout::kMesh.Apply();
    glBindVertexArray(0);
    gpu.revision = mesh.revision();
}

// Into the bound texture. Storage of the same size and channels is written over in place rather
// than allocated again.
void WritePixels(const engine::Texture& texture, bool sameShape) {
    const bool rgba = texture.format() == engine::Texture::Format::RGBA8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameShape) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(),
                        rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, texture.width(), texture.height(),
                     0, rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, texture.pixels().data());
    }
}

// The most anisotropic filtering worth its cost: tiled facades and asphalt seen at a slant stay
// sharp without shimmering.
constexpr float kAnisotropy = 8.0f;

// How far the driver filters anisotropically, up to kAnisotropy; 1 when it cannot or should not.
float AnisotropyLimit() {
    // llvmpipe took 2 s a frame for the menu at 8x.
    if (GlDriver::IsSoftware()) {
        return 1.0f;
    }
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        return 1.0f;
    }
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    return std::clamp(most, 1.0f, kAnisotropy);
}

// The bound texture's mipmaps, filter and wrap, after its pixels changed. Point textures stay
// sharp-edged pixels; bilinear ones are filtered across mipmaps so they do not shimmer far away.
void SetSampling(const engine::Texture& texture, float anisotropy, bool trilinear) {
    const bool point = texture.filterMode == engine::Texture::FilterMode::Point;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        point ? GL_NEAREST : (trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    if (anisotropy > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, point ? 1.0f : anisotropy);
    }
    const GLint wrap =
        texture.wrapMode == engine::Texture::WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Release(const GlResources::GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace

GlResources::~GlResources() {
    for (auto& [mesh, gpu] : meshes_) {
        Release(gpu);
    }
    for (auto& [texture, gpu] : textures_) {
        glDeleteTextures(1, &gpu.id);
    }
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
}

const GlResources::GpuMesh& GlResources::Mesh(const engine::Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    if (gpu.vao == 0 || gpu.revision != mesh.revision()) {
        Upload(gpu, mesh);
    }
    gpu.lastUsed = frame_;
    return gpu;
}

unsigned int GlResources::Texture(const engine::Texture& texture) {
    GpuTexture& gpu = textures_[&texture];
    if (gpu.id == 0 || gpu.revision != texture.revision()) {
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        const bool sameShape = gpu.width == texture.width() && gpu.height == texture.height() &&
                               gpu.channels == texture.channels();
        WritePixels(texture, sameShape);
        if (anisotropy_ < 0.0f) {
            anisotropy_ = AnisotropyLimit();
            // On the CPU a blend of two mipmap levels doubles every texture look.
            trilinear_ = !GlDriver::IsSoftware();
        }
        SetSampling(texture, anisotropy_, trilinear_);
        gpu.revision = texture.revision();
        gpu.width = texture.width();
        gpu.height = texture.height();
        gpu.channels = texture.channels();
    }
    gpu.lastUsed = frame_;
    return gpu.id;
}

void GlResources::Keep(const engine::Mesh& mesh) {
    if (auto it = meshes_.find(&mesh); it != meshes_.end()) {
        it->second.lastUsed = frame_;
    }
}

void GlResources::Keep(const engine::Texture& texture) {
    if (auto it = textures_.find(&texture); it != textures_.end()) {
        it->second.lastUsed = frame_;
    }
}

unsigned int GlResources::WhiteTexture() {
    if (white_ == 0) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlResources::EndFrame() {
    ++frame_;
    std::erase_if(meshes_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) {
            return false;
        }
        Release(entry.second);
        return true;
    });
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) {
            return false;
        }
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}
