/*
 * Turns a loaded CityLayout into scene objects: first the sun and the atmosphere that refers to
 * it, then the street grid, whose root goes straight to the static batcher, and last the junction
 * lights, which stay out of that batch. Ground and the two Block builders make the pieces. They
 * keep no state of their own, so what they build depends only on their arguments. Positions are
 * local to the parent that is passed in, and a top surface laid from the origin relies on that to
 * continue its pattern from piece to piece.
 */
#include "content/City.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "content/Atmosphere.h"
#include "content/CityLayout.h"
#include "content/CityTextures.h"
#include "content/GridDistrict.h"
#include "content/GridTrafficLights.h"
#include "content/LevelAtmosphere.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/Scene.h"

namespace {

const glm::vec4 kFacades[] = {{0.80f, 0.55f, 0.40f, 1.0f}, {0.90f, 0.85f, 0.70f, 1.0f},
                              {0.55f, 0.62f, 0.72f, 1.0f}, {0.75f, 0.40f, 0.35f, 1.0f},
                              {0.85f, 0.75f, 0.45f, 1.0f}, {0.60f, 0.70f, 0.55f, 1.0f}};

}  // namespace

// The index wraps round the table: with six colours, n = 7 takes index 1. A negative n would turn
// into a huge unsigned number before the remainder, landing in the table but out of step with its
// neighbours.
glm::vec4 City::Facade(int n) {
    return kFacades[static_cast<size_t>(n) % std::size(kFacades)];
}

void City::LightTheSky(engine::Scene& scene) {
    // A clear day until a level brings its own time and weather.
    engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
    // The same light is set to the day here and then given to LevelAtmosphere, so both work on one
    // sun.
    auto* light = sun->AddComponent<engine::Light>();
    Atmosphere::Day().Apply(light);

    engine::GameObject* sky = engine::GameObject::Create("Atmosphere", scene);
    sky->AddComponent<LevelAtmosphere>()->sun = light;
}

// Ray casts against a huge box lose precision far from its centre, hence the slabs.
void City::Ground(engine::GameObject* root, engine::Scene& scene, glm::vec2 min, glm::vec2 max) {
    // These are (x, z) pairs in a vec2, so `.y` means z throughout this method.
    const glm::vec2 middle = (min + max) / 2.0f;
    const glm::vec2 span = max - min;
    auto grass = std::make_shared<engine::Material>("Grass");
    grass->SetMainTexture(CityTextures::Grass());
    // Centred at -0.02 and 0.02 thick, the grass has its top at -0.01, just below the road surface
    // at 0, so the two don't flicker. It is not solid; the slabs below carry the collisions.
    City::Block(root, scene, "Grass", glm::vec3(middle.x, -0.02f, middle.y),
                {span.x + 400.0f, 0.02f, span.y + 400.0f},
                Surface{grass, CityTextures::kGrassTile, true}, false);
    // Starts 200 m before `min` and steps in whole slabs, so the far side may overshoot. From 0 to
    // 250 the slabs start at -200, -100 and so on to 400, and the last ends at 500. Each is 1 m
    // thick and centred at -0.5, which puts its top at 0.
    for (float x = min.x - 200.0f; x < max.x + 200.0f; x += 100.0f) {
        for (float z = min.y - 200.0f; z < max.y + 200.0f; z += 100.0f) {
            engine::GameObject* slab = engine::GameObject::Create("Ground", scene);
            slab->transform().SetParent(&root->transform(), false);
            slab->transform().SetLocalPosition({x + 50.0f, -0.5f, z + 50.0f});
            slab->AddComponent<engine::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        }
    }
}

// Makes a new mesh and a new material on each call. Where many pieces look alike, the overload
// taking a Surface lets them share one material.
engine::GameObject* City::Block(engine::GameObject* parent, engine::Scene& scene,
                                const std::string& name, glm::vec3 center, glm::vec3 size,
                                glm::vec4 color, bool solid) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    if (parent != nullptr) {
        object->transform().SetParent(&parent->transform(), false);
    }
    object->transform().SetLocalPosition(center);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box(size);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    if (solid) {
        object->AddComponent<engine::BoxCollider>()->size = size;
    }
    return object;
}

// Has TiledBox lay out the whole box by the sides' repeat, then overwrites the texture coordinates
// of the upper face alone. If the materials differ, the triangles are also sorted into two
// sub-meshes.
engine::GameObject* City::Block(engine::GameObject* parent, engine::Scene& scene,
                                const std::string& name, glm::vec3 center, glm::vec3 size,
                                const Surface& top, const Surface& sides, bool solid) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    if (parent != nullptr) {
        object->transform().SetParent(&parent->transform(), false);
    }
    object->transform().SetLocalPosition(center);
    std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::TiledBox(size, sides.repeat);
    // Keeps a repeat of zero from dividing by zero below.
    const glm::vec2 step = glm::max(top.repeat, glm::vec2(1e-3f));
    // Vertices are relative to the box's middle. Adding the centre gives coordinates in the
    // parent's space: with a repeat of 2, a box 4 wide at x = 10 starts at (-2 + 10) / 2 = 4, just
    // where one at x = 6 ends. Adding half the size counts from the box's own corner instead.
    const glm::vec2 from =
        top.fromOrigin ? glm::vec2(center.x, center.z) : glm::vec2(size.x, size.z) * 0.5f;
    auto upward = [&](uint32_t i) { return mesh->normals[i].y > 0.5f; };
    for (uint32_t i = 0; i < mesh->positions.size(); ++i) {
        if (upward(i)) {
            const glm::vec3& p = mesh->positions[i];
            mesh->uvs[i] = (glm::vec2(p.x, p.z) + from) / step;
        }
    }
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->materials.push_back(top.material);
    if (sides.material != top.material) {
        // The top's triangles first, then the rest, each with its own material.
        std::vector<uint32_t> upper;
        std::vector<uint32_t> rest;
        // A triangle lies wholly on one face, so its first vertex decides where it goes.
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            std::vector<uint32_t>& into = upward(mesh->indices[t]) ? upper : rest;
            into.insert(into.end(), mesh->indices.begin() + static_cast<std::ptrdiff_t>(t),
                        mesh->indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        }
        // The order must match the renderer's materials, top first. With 6 upper indices and 30
        // others the ranges, as start and count, are {0, 6} and {6, 30}.
        mesh->indices = upper;
        mesh->indices.insert(mesh->indices.end(), rest.begin(), rest.end());
        const auto split = static_cast<uint32_t>(upper.size());
        mesh->subMeshes = {{0, split}, {split, static_cast<uint32_t>(rest.size())}};
        renderer->materials.push_back(sides.material);
    }
    mesh->MarkChanged();
    // `upward` reads the mesh through this pointer, so it must not be called after the move.
    renderer->mesh = std::move(mesh);
    if (solid) {
        object->AddComponent<engine::BoxCollider>()->size = size;
    }
    return object;
}

void City::Build(engine::Scene& scene, const CityLayout& city) {
    LightTheSky(scene);
    // Street furniture keeps clear of where the buses stop.
    std::vector<glm::vec3> stops;
    stops.reserve(city.stops.size());
    for (const CityLayout::Stop& stop : city.stops) {
        stops.push_back(stop.position);
    }
    // Nothing in the district moves or is looked up: its pieces are drawn joined, block by block.
    engine::StaticBatcher::Combine(*GridDistrict::Build(scene, city.grid, stops),
                                   {city.grid.blockLength, city.grid.blockDepth});
    GridTrafficLights::Build(scene, city.grid);
}
