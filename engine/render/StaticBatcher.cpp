#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ViewCuller.h"

namespace engine {

namespace {

// Nothing on the object that could move it, switch it or need it found.
bool PlainObject(const GameObject& object) {
    for (Component* c : object.Components()) {
        if (c != &object.transform() && dynamic_cast<MeshRenderer*>(c) == nullptr &&
            dynamic_cast<Collider*>(c) == nullptr) {
            return false;
        }
    }
    return true;
}

bool PlainUpTo(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (!PlainObject(t->gameObject())) {
            return false;
        }
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return true;
}

bool Joinable(const MeshRenderer& renderer, const GameObject& root) {
    return renderer.enabled() && renderer.gameObject().activeInHierarchy() &&
           RenderQueue::Drawable(renderer) && !RenderQueue::Transparent(renderer) &&
           renderer.mesh->Validate().empty() && PlainUpTo(renderer.gameObject(), root);
}

// A colour and nothing else: the renderer draws it as that colour times the vertex colours.
bool PlainColor(const Material& material) {
    const auto colors = material.ColorPropertyNames();
    return material.TexturePropertyNames().empty() &&
           (colors.empty() || (colors.size() == 1 && colors.front() == Material::kColor));
}

glm::vec4 ColorOf(const Material& material) {
    return material.HasColor(Material::kColor) ? material.color() : glm::vec4(1.0f);
}

// A renderer to join, its pose in the root's space and its box there.
struct Piece {
    MeshRenderer* renderer;
    glm::mat4 toRoot;
    Bounds box;
};

// The joinable renderers under `root`, in drawing order. A joined mesh draws its pieces in one
// fixed order, whatever the view. Seen from the street or above it, higher pieces hide lower ones
// (a building its pavement, a marking its road) far more often than the other way round, and
// what is drawn first spares the shading of what it hides: highest tops first.
std::vector<Piece> JoinablePieces(GameObject& root) {
    const glm::mat4 worldToRoot = root.transform().worldToLocalMatrix();
    std::vector<Piece> pieces;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Joinable(*renderer, root)) {
            continue;
        }
        const glm::mat4 toRoot = worldToRoot * renderer->transform().localToWorldMatrix();
        pieces.push_back({renderer, toRoot, ViewCuller::ToWorld(renderer->mesh->bounds(), toRoot)});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.box.max().y > b.box.max().y; });
    return pieces;
}

// Where a group's pieces go: one mesh drawn with one material.
struct Group {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Material> material;
    // A swaying group's pieces all stand at this height in the root's space. The shader bends
    // each vertex by its height above the mesh's origin, so the joined mesh stands there too.
    bool swaying = false;
    float originHeight = 0.0f;
};

// Cell (x, z), wide or not; what a plain batch's material must keep of its pieces' (lit, free of
// snow, sway); for swaying pieces the height of their origin, in centimetres; and the material
// for those that keep their own.
using GroupKey = std::tuple<int, int, bool, bool, bool, float, long, const Material*>;

// One sub-mesh of `source`, moved by `toRoot`, onto the end of `target`. The vertices carry what
// the renderer would have used for missing arrays, so the joined mesh needs none of its own.
// Normals are turned as the normal matrix turns them and left unnormalised, as the shader would
// have received them.
void AppendPart(Mesh& target, const Mesh& source, const Mesh::SubMesh& part,
                const glm::mat4& toRoot, const glm::vec4& tint) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    const auto base = static_cast<uint32_t>(target.positions.size());
    const size_t n = source.positions.size();
    for (size_t i = 0; i < n; ++i) {
        target.positions.push_back(glm::vec3(toRoot * glm::vec4(source.positions[i], 1.0f)));
        const glm::vec3 normal = i < source.normals.size() ? source.normals[i] : glm::vec3(0, 1, 0);
        target.normals.push_back(normalMatrix * normal);
        target.uvs.push_back(i < source.uvs.size() ? source.uvs[i] : glm::vec2(0.0f));
        target.colors.push_back((i < source.colors.size() ? source.colors[i] : glm::vec4(1.0f)) *
                                tint);
    }
    // A mirroring pose turns the triangles over; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(toRoot)) < 0.0f;
    const uint32_t end = part.indexStart + part.indexCount;
    for (uint32_t i = part.indexStart; i + 2 < end; i += 3) {
        const uint32_t a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
        target.indices.insert(target.indices.end(),
                              {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}

}  // namespace

StaticBatcher::Result StaticBatcher::Combine(GameObject& root, glm::vec2 cellSize) {
    Result result;
    if (!(cellSize.x > 0.0f && cellSize.y > 0.0f)) {
        return result;
    }
    std::vector<Group> groups;
    std::map<GroupKey, size_t> index;
    std::vector<MeshRenderer*> joined;
    for (const Piece& piece : JoinablePieces(root)) {
        MeshRenderer* renderer = piece.renderer;
        const Mesh& mesh = *renderer->mesh;
        const glm::mat4& toRoot = piece.toRoot;
        const Bounds& box = piece.box;
        const bool wide = box.size().x > cellSize.x || box.size().z > cellSize.y;
        const int cellX = wide ? 0 : static_cast<int>(std::floor(box.center.x / cellSize.x));
        const int cellZ = wide ? 0 : static_cast<int>(std::floor(box.center.z / cellSize.y));
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const Mesh::SubMesh part = mesh.GetSubMesh(s);
            // Sub-meshes past the last material share the last one, as the renderer draws them.
            const size_t slot = std::min(static_cast<size_t>(s), renderer->materials.size() - 1);
            const std::shared_ptr<Material>& material = renderer->materials[slot];
            if (part.indexCount == 0 || material == nullptr) {
                continue;
            }
            const bool plain = PlainColor(*material);
            const bool swaying = material->sway != 0.0f;
            const float originHeight = toRoot[3].y;
            const GroupKey key{cellX,
                               cellZ,
                               wide,
                               material->unlit,
                               material->snowFree,
                               material->sway,
                               swaying ? std::lround(originHeight * 100.0f) : 0L,
                               plain ? nullptr : material.get()};
            auto [at, added] = index.try_emplace(key, groups.size());
            if (added) {
                Group group;
                if (plain) {
                    group.material = std::make_shared<Material>("Static Batch");
                    group.material->unlit = material->unlit;
                    group.material->snowFree = material->snowFree;
                    group.material->sway = material->sway;
                } else {
                    group.material = material;
                }
                group.swaying = swaying;
                group.originHeight = originHeight;
                groups.push_back(std::move(group));
            }
            AppendPart(*groups[at->second].mesh, mesh, part, toRoot,
                       plain ? ColorOf(*material) : glm::vec4(1.0f));
        }
        joined.push_back(renderer);
    }
    for (Group& group : groups) {
        // Each joined mesh stands at its own centre, where the renderer measures its distance
        // from; a swaying one at its pieces' height.
        glm::vec3 centre = group.mesh->bounds().center;
        if (group.swaying) {
            centre.y = group.originHeight;
        }
        for (glm::vec3& p : group.mesh->positions) {
            p -= centre;
        }
        GameObject* object = GameObject::Create("Static Batch", *root.scene());
        object->transform().SetParent(&root.transform(), false);
        object->transform().SetLocalPosition(centre);
        group.mesh->name = "Static Batch";
        group.mesh->MarkChanged();
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = std::move(group.mesh);
        renderer->materials.push_back(std::move(group.material));
    }
    for (MeshRenderer* renderer : joined) {
        renderer->SetEnabled(false);
    }
    result.sources = static_cast<int>(joined.size());
    result.batches = static_cast<int>(groups.size());
    return result;
}

}  // namespace engine
