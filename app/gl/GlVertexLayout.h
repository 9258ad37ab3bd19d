#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

// How interleaved float vertices lie in an array buffer: attribute i, at shader location i, has
// the i-th size in floats, one attribute after another. The Append functions write one vertex
// of a layout, so the data and the attribute pointers cannot drift apart.
class GlVertexLayout {
public:
    // Position 3, normal 3, uv 2, colour 4: meshes, and the text quads that share their shader.
    static const GlVertexLayout kMesh;
    // Position 2, uv 2, colour 4: the overlay's quads.
    static const GlVertexLayout kOverlay;

    constexpr int floatsPerVertex() const {
        int sum = 0;
        for (const int size : sizes_) {
            sum += size;
        }
        return sum;
    }
    // Points the bound vertex array's attributes into the bound array buffer. Needs a current
    // context.
    void Apply() const;

    static void AppendMesh(std::vector<float>& out, const glm::vec3& position,
                           const glm::vec3& normal, const glm::vec2& uv, const glm::vec4& color);
    static void AppendOverlay(std::vector<float>& out, const glm::vec2& position,
                              const glm::vec2& uv, const glm::vec4& color);

private:
    // Sizes of the attributes in order; a 0 ends a shorter list.
    constexpr explicit GlVertexLayout(std::array<int, 4> sizes) : sizes_(sizes) {}

    std::array<int, 4> sizes_;
};

inline constexpr GlVertexLayout GlVertexLayout::kMesh{{3, 3, 2, 4}};
inline constexpr GlVertexLayout GlVertexLayout::kOverlay{{2, 2, 4, 0}};
