#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

// GPU copies of meshes and textures (meshes in GlVertexLayout::kMesh), uploaded on first use and
// again only when the source's revision changes. Copies unused for a while are freed, so a
// destroyed mesh's buffers go too.
class GlResources {
public:
    struct GpuMesh {
        unsigned int vao = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        // Storage of the two buffers, so a changed mesh that still fits is written in place.
        size_t vertexBytes = 0;
        size_t indexBytes = 0;
        uint64_t revision = 0;
        long lastUsed = 0;
    };

    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh& Mesh(const engine::Mesh& mesh);
    unsigned int Texture(const engine::Texture& texture);
    // Counts a copy as used this frame without drawing it (a mesh out of view that is still in
    // the scene), so coming back into view does not upload it again.
    void Keep(const engine::Mesh& mesh);
    void Keep(const engine::Texture& texture);
    // 1x1 white, for untextured quads.
    unsigned int WhiteTexture();

    // Frees copies neither used nor kept in the last few hundred frames.
    void EndFrame();

private:
    struct GpuTexture {
        unsigned int id = 0;
        uint64_t revision = 0;
        long lastUsed = 0;
        int width = 0;
        int height = 0;
        int channels = 0;
    };

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::Texture*, GpuTexture> textures_;
    unsigned int white_ = 0;
    long frame_ = 0;
    // The anisotropic filtering bilinear textures get; asked of the driver at the first upload.
    float anisotropy_ = -1.0f;
    // Whether bilinear textures blend between mipmap levels too; asked with the anisotropy.
    bool trilinear_ = true;
};
