#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Optional arrays stay consistent when meshes are joined: the side that lacks one gets neutral
// values, and when neither side has it, neither does the result.
template <class Value>
void MergeOptional(std::vector<Value>& mine, const std::vector<Value>& theirs, size_t oldCount,
                   size_t addCount, const Value& neutral) {
    if (mine.empty() && theirs.empty()) {
        return;
    }
    mine.resize(oldCount, neutral);
    if (theirs.size() == addCount) {
        mine.insert(mine.end(), theirs.begin(), theirs.end());
    } else {
        mine.resize(oldCount + addCount, neutral);
    }
}

// As MergeOptional, with the added normals turned by `transform` as normals turn (its inverse
// transpose), so a scaled part still lights correctly.
void MergeNormals(std::vector<glm::vec3>& mine, const std::vector<glm::vec3>& theirs,
                  size_t oldCount, size_t addCount, const glm::mat4& transform) {
    if (mine.empty() && theirs.empty()) {
        return;
    }
    MergeOptional(mine, theirs, oldCount, addCount, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = oldCount; i < mine.size(); ++i) {
        mine[i] = glm::normalize(normalMatrix * mine[i]);
    }
}

// The triangles of `part` of `theirs`, their corners moved up by `base`. A mirroring transform
// flips the triangles' facing, so `mirrored` swaps two corners to keep it outward.
void AppendTriangles(std::vector<uint32_t>& mine, const std::vector<uint32_t>& theirs,
                     const Mesh::SubMesh& part, uint32_t base, bool mirrored) {
    for (uint32_t i = part.indexStart; i + 2 < part.indexStart + part.indexCount; i += 3) {
        const uint32_t a = theirs[i], b = theirs[i + 1], c = theirs[i + 2];
        mine.push_back(base + a);
        mine.push_back(base + (mirrored ? c : b));
        mine.push_back(base + (mirrored ? b : c));
    }
}

}  // namespace

int Mesh::subMeshCount() const {
    return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size());
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) {
        return index == 0 ? SubMesh{0, static_cast<uint32_t>(indices.size())} : SubMesh{};
    }
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) {
        return {};
    }
    return subMeshes[static_cast<size_t>(index)];
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        // Unnormalised cross product: larger triangles weigh more.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::SetVertexColor(const glm::vec4& color) {
    colors.assign(positions.size(), color);
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(positions.size());
    const size_t oldCount = positions.size();
    const size_t addCount = other.positions.size();
    MergeNormals(normals, other.normals, oldCount, addCount, transform);
    MergeOptional(uvs, other.uvs, oldCount, addCount, glm::vec2(0.0f));
    MergeOptional(colors, other.colors, oldCount, addCount, glm::vec4(1.0f));
    for (const glm::vec3& p : other.positions) {
        positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    }
    // What was one implicit part becomes an explicit one, so it keeps its own material.
    if (subMeshes.empty() && !indices.empty()) {
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    }
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (int s = 0; s < other.subMeshCount(); ++s) {
        const SubMesh part = other.GetSubMesh(s);
        const auto start = static_cast<uint32_t>(indices.size());
        AppendTriangles(indices, other.indices, part, base, mirrored);
        subMeshes.push_back({start, static_cast<uint32_t>(indices.size()) - start});
    }
    MarkChanged();
}

std::string Mesh::Validate() const {
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) {
        return "normals do not match the vertex count";
    }
    if (!uvs.empty() && uvs.size() != n) {
        return "uvs do not match the vertex count";
    }
    if (!colors.empty() && colors.size() != n) {
        return "colours do not match the vertex count";
    }
    if (indices.size() % 3 != 0) {
        return "index count is not a multiple of 3";
    }
    if (std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; })) {
        return "an index is out of range";
    }
    for (const SubMesh& s : subMeshes) {
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size() ||
            s.indexCount % 3 != 0) {
            return "a sub-mesh range is out of range";
        }
    }
    return {};
}

const Bounds& Mesh::bounds() const {
    // Positions filled in without MarkChanged (as the builders do) still move the data or change
    // the count.
    if (boundsRevision_ == revision() && boundsData_ == positions.data() &&
        boundsCount_ == positions.size()) {
        return bounds_;
    }
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    if (!positions.empty()) {
        low = glm::vec3(std::numeric_limits<float>::max());
        high = glm::vec3(std::numeric_limits<float>::lowest());
        for (const glm::vec3& p : positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    // The corners are kept as measured: the centre and extents would round them.
    boundsMin_ = low;
    boundsMax_ = high;
    bounds_ = Bounds::FromMinMax(low, high);
    boundsRevision_ = revision();
    boundsData_ = positions.data();
    boundsCount_ = positions.size();
    return bounds_;
}

glm::vec3 Mesh::boundsMin() const {
    bounds();
    return boundsMin_;
}

glm::vec3 Mesh::boundsMax() const {
    bounds();
    return boundsMax_;
}

}  // namespace engine
