/*
 * Gathers placed pieces into separate vertex and index lists for each slot, then joins those lists
 * into one mesh with a sub-mesh for each filled slot. Place and Box only work out a pose and hand
 * over to Add, so vertex handling lives in one spot. AttachTo reads the slots without changing
 * them, so one model can be attached to several objects, each getting its own mesh.
 */
#include "content/ModelMesh.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

void ModelMesh::Add(const engine::Mesh& piece, const glm::mat4& pose, glm::vec4 color, int slot) {
    if (slot < 0) {
        return;
    }
    // Slots skipped over are created empty: slot 3 on a new model makes four, and AttachTo later
    // passes over the unfilled ones.
    if (static_cast<size_t>(slot) >= slots_.size()) {
        slots_.resize(static_cast<size_t>(slot) + 1);
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    // The inverse transpose keeps normals square to a surface stretched unevenly: under scale (2,
    // 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. It needs a nonzero scale on
    // each axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(pose)));
    // Taken before the vertices go in: with 24 already in the slot, the piece's index 0 becomes
    // 24.
    const auto base = static_cast<uint32_t>(s.positions.size());
    for (size_t i = 0; i < piece.positions.size(); ++i) {
        s.positions.push_back(glm::vec3(pose * glm::vec4(piece.positions[i], 1.0f)));
        // Missing attributes get defaults, so the slot's four vertex lists stay equally long and
        // one index fits them all.
        const glm::vec3 n = i < piece.normals.size() ? piece.normals[i] : glm::vec3(0, 1, 0);
        s.normals.push_back(glm::normalize(normalMatrix * n));
        s.uvs.push_back(i < piece.uvs.size() ? piece.uvs[i] : glm::vec2(0.0f));
        s.colors.push_back((i < piece.colors.size() ? piece.colors[i] : glm::vec4(1.0f)) * color);
    }
    // A mirroring pose turns the triangles over; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0.0f;
    for (size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
        const uint32_t a = piece.indices[i], b = piece.indices[i + 1], c = piece.indices[i + 2];
        s.indices.insert(s.indices.end(),
                         {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}

void ModelMesh::Place(const engine::Mesh& piece, glm::vec3 centre, glm::vec4 color, int slot,
                      glm::vec3 euler, glm::vec3 scale) {
    Add(piece, Pose(centre, euler, scale), color, slot);
}

void ModelMesh::Box(glm::vec3 centre, glm::vec3 size, glm::vec4 color, int slot, glm::vec3 euler) {
    Add(*engine::MeshBuilder::Box(size), Pose(centre, euler), color, slot);
}

bool ModelMesh::empty() const {
    return std::all_of(slots_.begin(), slots_.end(),
                       [](const Slot& s) { return s.indices.empty(); });
}

engine::MeshRenderer* ModelMesh::AttachTo(
    engine::GameObject& object,
    const std::vector<std::shared_ptr<engine::Material>>& materials) const {
    // Checked before AddComponent, so an object with nothing to draw is left unchanged.
    if (empty() || materials.empty()) {
        return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = object.name;
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    for (size_t k = 0; k < slots_.size(); ++k) {
        const Slot& s = slots_[k];
        if (s.indices.empty()) {
            continue;
        }
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const auto start = static_cast<uint32_t>(mesh->indices.size());
        mesh->positions.insert(mesh->positions.end(), s.positions.begin(), s.positions.end());
        mesh->normals.insert(mesh->normals.end(), s.normals.begin(), s.normals.end());
        mesh->uvs.insert(mesh->uvs.end(), s.uvs.begin(), s.uvs.end());
        mesh->colors.insert(mesh->colors.end(), s.colors.begin(), s.colors.end());
        for (uint32_t i : s.indices) {
            mesh->indices.push_back(base + i);
        }
        // Sub-mesh and material are added together because skipped slots shift the numbering. With
        // slots 0 and 2 filled and two materials, slot 2 becomes sub-mesh 1 and takes material
        // min(2, 1) = 1.
        mesh->subMeshes.push_back({start, static_cast<uint32_t>(s.indices.size())});
        renderer->materials.push_back(materials[std::min(k, materials.size() - 1)]);
    }
    mesh->MarkChanged();
    renderer->mesh = std::move(mesh);
    return renderer;
}

glm::mat4 ModelMesh::Pose(glm::vec3 centre, glm::vec3 euler, glm::vec3 scale) {
    // Read from the right: scale, then turn, then move. Another order would skew the piece or
    // swing it away from `centre`.
    return glm::translate(glm::mat4(1.0f), centre) *
           glm::mat4_cast(engine::Rotation::Euler(euler)) * glm::scale(glm::mat4(1.0f), scale);
}
