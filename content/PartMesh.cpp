/*
 * Joins simple solids into one growing mesh and writes each part's colour into its vertices. Box,
 * Bar and Block work out a shape and a placement and pass them to Add, where the held mesh grows;
 * Take hands that mesh over and leaves an empty one behind. Positions and colours have to match in
 * length between calls, since Add colours from the old vertex count onwards.
 */
#include "content/PartMesh.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

PartMesh& PartMesh::Add(const engine::Mesh& shape, const glm::mat4& transform, glm::vec4 color) {
    const size_t first = mesh_->positions.size();
    mesh_->Append(shape, transform);
    // Whether or not Append brought colours along, this leaves one entry per vertex, and the loop
    // then overwrites just the new part's entries.
    mesh_->colors.resize(mesh_->positions.size(), glm::vec4(1.0f));
    for (size_t i = first; i < mesh_->colors.size(); ++i) {
        mesh_->colors[i] = color;
    }
    return *this;
}

PartMesh& PartMesh::Box(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
    return Add(*engine::MeshBuilder::Box(glm::abs(to - from)),
               glm::translate(glm::mat4(1.0f), (from + to) * 0.5f), color);
}

PartMesh& PartMesh::Bar(glm::vec3 from, glm::vec3 to, float width, glm::vec4 color,
                        glm::vec3 facing) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // A bar without length has no direction to divide by, so it adds nothing.
    if (length < 1e-5f) {
        return *this;
    }
    const glm::vec3 y = along / length;
    // Drops the part of facing that runs along the bar. A bar parallel to facing leaves nothing,
    // so X is taken instead, or Z when the bar runs close to X: a bar along +Z with the default
    // facing gets z = +X and x = +Y.
    glm::vec3 z = facing - y * glm::dot(facing, y);
    if (glm::length(z) < 1e-4f) {
        z = std::abs(y.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        z -= y * glm::dot(z, y);
    }
    z = glm::normalize(z);
    const glm::vec3 x = glm::cross(y, z);
    glm::mat4 place(1.0f);
    place[0] = glm::vec4(x, 0.0f);
    place[1] = glm::vec4(y, 0.0f);
    place[2] = glm::vec4(z, 0.0f);
    place[3] = glm::vec4((from + to) * 0.5f, 1.0f);
    return Add(*engine::MeshBuilder::Box({width, length, width}), place, color);
}

PartMesh& PartMesh::Block(const Corners& corners, glm::vec4 color) {
    return Add(*BlockMesh(corners), glm::mat4(1.0f), color);
}

std::shared_ptr<engine::Mesh> PartMesh::Take() {
    auto mesh = std::exchange(mesh_, std::make_shared<engine::Mesh>());
    mesh->subMeshes.clear();
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Mesh> PartMesh::BlockMesh(const Corners& c) {
    // Each face as a ring of four corners; its winding is fixed below to face out.
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    glm::vec3 middle(0.0f);
    for (const glm::vec3& p : c) {
        middle += p / 8.0f;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    for (const auto& face : kFaces) {
        const glm::vec3 a = c[face[0]], b = c[face[1]], d = c[face[2]], e = c[face[3]];
        // The cross product of the diagonals gives the normal up to its sign, which the solid's
        // middle settles. For an upright box the bottom ring gives -Y, already outward, and keeps
        // its order; the top ring also gives -Y, is flipped to +Y and so takes the reversed
        // indices.
        glm::vec3 normal = glm::cross(d - a, e - b);
        if (glm::length(normal) < 1e-9f) {
            continue;  // a face collapsed to a line
        }
        normal = glm::normalize(normal);
        const glm::vec3 centre = (a + b + d + e) * 0.25f;
        const bool outward = glm::dot(normal, centre - middle) > 0.0f;
        if (!outward) {
            normal = -normal;
        }
        // Faces don't share vertices: each has its own four with its own normal, so edges stay
        // sharp under lighting.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (const glm::vec3& p : {a, b, d, e}) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(normal);
        }
        for (const glm::vec2& uv :
             {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
            mesh->uvs.push_back(uv);
        }
        // (b - a) x (c - a) must point out of the solid.
        const bool ringFacesOut = glm::dot(glm::cross(b - a, d - a), normal) > 0.0f;
        const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
        const uint32_t reversed[6] = {0, 2, 1, 0, 3, 2};
        for (uint32_t k : ringFacesOut ? order : reversed) {
            mesh->indices.push_back(base + k);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

PartMesh::Corners PartMesh::BoxCorners(glm::vec3 from, glm::vec3 to) {
    // Sorting each axis first keeps the corner order that kFaces counts on, whichever way round
    // the box is given.
    const glm::vec3 lo = glm::min(from, to);
    const glm::vec3 hi = glm::max(from, to);
    return {glm::vec3(lo.x, lo.y, lo.z), glm::vec3(hi.x, lo.y, lo.z), glm::vec3(hi.x, lo.y, hi.z),
            glm::vec3(lo.x, lo.y, hi.z), glm::vec3(lo.x, hi.y, lo.z), glm::vec3(hi.x, hi.y, lo.z),
            glm::vec3(hi.x, hi.y, hi.z), glm::vec3(lo.x, hi.y, hi.z)};
}

glm::mat4 PartMesh::AlongX(glm::vec3 at) {
    // A quarter turn about Z takes +Y to +X.
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(-90.0f),
                       glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 PartMesh::Scaled(glm::vec3 at, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
}
