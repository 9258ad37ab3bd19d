#include "content/BuildingBuilder.h"

#include <algorithm>
#include <array>

#include "content/CityDice.h"
#include "content/CityMaterials.h"
#include "content/ModelMesh.h"
#include "content/SceneParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

enum Slot { kPlain, kShop, kFacade, kRoof };

const glm::vec4 kRoofTop{0.36f, 0.36f, 0.38f, 1.0f};
const glm::vec4 kMetal{0.72f, 0.74f, 0.76f, 1.0f};
const glm::vec4 kTank{0.46f, 0.34f, 0.24f, 1.0f};
const glm::vec4 kSoffit{0.3f, 0.28f, 0.26f, 1.0f};
const glm::vec4 kBrick{0.55f, 0.3f, 0.24f, 1.0f};

// A flat face from four corners in order round it, facing `normal`, with uvs `uv`.
void Face(engine::Mesh& mesh, const std::array<glm::vec3, 4>& p, glm::vec3 normal,
          const std::array<glm::vec2, 4>& uv) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (int k = 0; k < 4; ++k) {
        mesh.positions.push_back(p[k]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv[k]);
    }
    // Clockwise as seen from outside: (b - a) x (c - a) must point along the normal.
    const bool along = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) >= 0.0f;
    const std::array<uint32_t, 6> order = along ? std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3}
                                                : std::array<uint32_t, 6>{0, 2, 1, 0, 3, 2};
    for (uint32_t k : order) {
        mesh.indices.push_back(base + k);
    }
}

void Triangle(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(glm::vec2(0.0f));
    }
    const bool along = glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f;
    mesh.indices.insert(mesh.indices.end(),
                        {base, base + (along ? 1u : 2u), base + (along ? 2u : 1u)});
}

// A gable roof over `size` (x, z) from height 0 up to `rise`, its ridge along X, eaves
// overhanging by `eaves`: the two slopes tiled like the roof texture, and the gable ends and the
// eaves' underside apart (they take the walls' and a dark colour).
struct Gable {
    engine::Mesh slopes, ends, soffit;
};

Gable MakeGable(glm::vec2 size, float rise, float eaves) {
    Gable g;
    const float hx = size.x / 2.0f;
    const float hz = size.y / 2.0f + eaves;
    const float ex = hx + eaves;
    // The eaves drop by the overhang's share of the slope.
    const float drop = rise * eaves / (size.y / 2.0f);
    const float slopeLength = glm::length(glm::vec2(hz, rise + drop));
    const glm::vec2 tile = CityTextures::kRoofTile;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal = glm::normalize(glm::vec3(0.0f, hz, side * (rise + drop)));
        const glm::vec3 eaveA{-ex, -drop, side * hz}, eaveB{ex, -drop, side * hz};
        const glm::vec3 ridgeB{ex, rise, 0.0f}, ridgeA{-ex, rise, 0.0f};
        const float u = 2.0f * ex / tile.x;
        const float v = slopeLength / tile.y;
        Face(g.slopes, {eaveA, eaveB, ridgeB, ridgeA}, normal,
             {glm::vec2(0, 0), glm::vec2(u, 0), glm::vec2(u, v), glm::vec2(0, v)});
        // The gable wall under the ridge, flush with the wall below.
        Triangle(g.ends, {side * hx, 0.0f, -size.y / 2.0f}, {side * hx, 0.0f, size.y / 2.0f},
                 {side * hx, rise, 0.0f}, {side, 0.0f, 0.0f});
    }
    Face(g.soffit,
         {glm::vec3(-ex, -drop, -hz), glm::vec3(ex, -drop, -hz), glm::vec3(ex, -drop, hz),
          glm::vec3(-ex, -drop, hz)},
         {0.0f, -1.0f, 0.0f}, {glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0)});
    return g;
}

void FlatRoof(ModelMesh& model, const BuildingBuilder::Building& b, float top) {
    const glm::vec4 gravel = CityMaterials::RoofColor(0);
    const glm::vec2 size = b.Size();
    const glm::vec4 trim = CityMaterials::Shade(b.color, 0.82f);
    const float p = BuildingBuilder::kParapet;
    const float t = 0.3f;
    // Plain gravel: seen from the street it is only a strip, not worth a draw per block.
    model.Box({0.0f, top + 0.06f, 0.0f}, {size.x - 0.05f, 0.12f, size.y - 0.05f}, gravel);
    // The parapet round the edge, and a coping a shade darker on it.
    for (float side : {-1.0f, 1.0f}) {
        model.Box({0.0f, top + p / 2.0f, side * (size.y - t) / 2.0f}, {size.x, p, t}, trim);
        model.Box({side * (size.x - t) / 2.0f, top + p / 2.0f, 0.0f}, {t, p, size.y - 2.0f * t},
                  trim);
    }
    CityDice dice(b.seed);
    // What stands on the roof keeps to the four quarters inside the parapet, one thing each.
    const glm::vec2 room = glm::max(size - glm::vec2(2.0f * t + 1.0f), glm::vec2(0.0f));
    if (room.x < 3.0f || room.y < 3.0f) {
        return;
    }
    const unsigned first = dice.Next() % 4u;
    for (unsigned q = 0; q < 4; ++q) {
        const float sx = (q & 1u) ? 1.0f : -1.0f;
        const float sz = (q & 2u) ? 1.0f : -1.0f;
        const glm::vec2 centre{sx * room.x / 4.0f, sz * room.y / 4.0f};
        const glm::vec2 quarter = room / 2.0f;
        const unsigned what = (q + first) % 4u;
        const float roll = dice.Unit();
        if (what == 0 && quarter.x > 3.0f && quarter.y > 3.2f) {
            // Stair and lift housing.
            const float h = 2.6f;
            model.Box({centre.x, top + h / 2.0f, centre.y}, {2.8f, h, 3.0f},
                      CityMaterials::Shade(b.color, 0.9f));
            model.Box({centre.x, top + h + 0.08f, centre.y}, {3.0f, 0.16f, 3.2f}, kRoofTop);
        } else if (what == 1 && b.storeys >= 3 && roll < 0.6f && quarter.x > 2.6f &&
                   quarter.y > 2.6f) {
            // A water tank on its stand, with a cone cap.
            const float r = 1.0f;
            model.Box({centre.x, top + 0.4f, centre.y}, {2.0f, 0.8f, 2.0f}, kRoofTop);
            model.Place(*engine::MeshBuilder::Cylinder(r, 2.0f, 14),
                        {centre.x, top + 1.8f, centre.y}, kTank);
            model.Place(*engine::MeshBuilder::Cylinder(r + 0.08f, 0.12f, 14),
                        {centre.x, top + 2.86f, centre.y}, CityMaterials::Shade(kTank, 0.7f));
        } else if (what == 2 || what == 1) {
            // Air conditioners in a row.
            const int fit = static_cast<int>(quarter.x / 1.5f);
            const int count = std::min(fit, 1 + static_cast<int>(dice.Next() % 3u));
            for (int k = 0; k < count; ++k) {
                const float x =
                    centre.x +
                    (static_cast<float>(k) - static_cast<float>(count - 1) / 2.0f) * 1.5f;
                model.Box({x, top + 0.45f, centre.y}, {1.1f, 0.9f, 0.9f}, kMetal);
                model.Box({x, top + 0.92f, centre.y}, {0.7f, 0.04f, 0.7f},
                          CityMaterials::Shade(kMetal, 0.6f));
            }
        }
    }
}

void PitchedRoof(ModelMesh& model, const BuildingBuilder::Building& b, float top,
                 glm::vec4 covering) {
    const glm::vec2 size = b.Size();
    // The ridge runs along the longer side.
    const bool alongX = size.x >= size.y;
    const glm::vec2 local = alongX ? size : glm::vec2(size.y, size.x);
    const float rise = std::min(local.y * 0.4f, 4.5f);
    const Gable g = MakeGable(local, rise, 0.35f);
    const glm::vec3 turn{0.0f, alongX ? 0.0f : 90.0f, 0.0f};
    const glm::vec3 at{0.0f, top, 0.0f};
    model.Place(g.slopes, at, covering, kRoof, turn);
    model.Place(g.ends, at, b.color, kPlain, turn);
    model.Place(g.soffit, at, kSoffit, kPlain, turn);
    CityDice dice(b.seed);
    if (dice.Unit() < 0.7f) {
        const float x = (dice.Unit() - 0.5f) * local.x * 0.6f;
        const glm::vec3 chimney{x, top + rise * 0.75f, local.y * 0.18f};
        const glm::vec3 c = alongX ? chimney : glm::vec3(chimney.z, chimney.y, chimney.x);
        model.Box(c, {0.6f, rise * 0.9f, 0.6f}, kBrick);
    }
}

}  // namespace

engine::GameObject* BuildingBuilder::Build(engine::GameObject& parent, const Building& b,
                                           CityMaterials& materials) {
    const glm::vec2 size = b.Size();
    const glm::vec2 centre = (b.min + b.max) / 2.0f;
    engine::GameObject* object =
        SceneParts::Child(parent, "Building", {centre.x, b.base, centre.y});

    ModelMesh model;
    const float ground = b.GroundStorey();
    const float walls = b.WallHeight();
    const float upper = walls - ground;
    const auto shop = materials.ShopFront(b.variant);
    if (b.shopFront) {
        // Shop fronts bring their own colours; the walls' colour only stands in for them.
        model.Add(*engine::MeshBuilder::TiledBox({size.x, ground, size.y}, CityTextures::kShopTile),
                  ModelMesh::Pose({0.0f, ground / 2.0f, 0.0f}), CityMaterials::Tint(*shop, b.color),
                  kShop);
        // A cornice between the shops and the flats above them.
        model.Box({0.0f, ground, 0.0f}, {size.x + 0.2f, 0.24f, size.y + 0.2f},
                  CityMaterials::Shade(b.color, 0.75f));
    } else {
        model.Add(
            *engine::MeshBuilder::TiledBox({size.x, ground, size.y}, CityTextures::kFacadeTile),
            ModelMesh::Pose({0.0f, ground / 2.0f, 0.0f}), b.color, kFacade);
    }
    if (upper > 0.0f) {
        model.Add(
            *engine::MeshBuilder::TiledBox({size.x, upper, size.y}, CityTextures::kFacadeTile),
            ModelMesh::Pose({0.0f, ground + upper / 2.0f, 0.0f}), b.color, kFacade);
    }
    const bool pitched = b.roof == Roof::Pitched;
    const auto roof = materials.Roof(b.roofVariant);
    if (pitched) {
        PitchedRoof(model, b, walls, CityMaterials::RoofColor(b.roofVariant));
    } else {
        FlatRoof(model, b, walls);
    }
    model.AttachTo(*object, {materials.Plain(), shop, materials.Facade(b.variant), roof});

    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->size = {size.x, walls, size.y};
    collider->center = {0.0f, walls / 2.0f, 0.0f};
    return object;
}
