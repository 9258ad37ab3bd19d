#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/render/Revision.h"

namespace engine {

// Triangle geometry. Arrays other than positions are optional (empty) or hold one entry per
// vertex. Front faces: the cross product (b - a) x (c - a) of a triangle points out of the surface,
// which in our left-handed world (+X right, +Y up, +Z forward) means clockwise as seen from
// outside.
class Mesh {
public:
    // A range of `indices` drawn with one material.
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };

    std::string name = "Mesh";
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    // Empty means one sub-mesh covering every index.
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const;
    SubMesh GetSubMesh(int index) const;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Every vertex gets this colour.
    void SetVertexColor(const glm::vec4& color);
    // Appends `other` moved by `transform` as one more sub-mesh, so parts keep their own material.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // Empty when the arrays agree in size and every index is in range; otherwise why not.
    std::string Validate() const;

    // The box around the positions (zero size at the origin for an empty mesh). Measured again
    // only when the geometry changes (MarkChanged, or vertices added or removed), since the
    // renderer asks for it every frame.
    const Bounds& bounds() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Changes whenever the geometry changes, so the renderer knows to upload it again.
    uint64_t revision() const { return revision_.value(); }
    // Call after editing the arrays.
    void MarkChanged() { revision_.Renew(); }

private:
    Revision revision_;
    // What bounds() last measured, and the geometry it measured.
    mutable Bounds bounds_;
    mutable glm::vec3 boundsMin_{0.0f};
    mutable glm::vec3 boundsMax_{0.0f};
    mutable uint64_t boundsRevision_ = 0;
    mutable const glm::vec3* boundsData_ = nullptr;
    mutable size_t boundsCount_ = 0;
};

}  // namespace engine
