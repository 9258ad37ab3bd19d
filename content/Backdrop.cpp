#include "content/Backdrop.h"

#include <memory>
#include <string>

#include <algorithm>
#include <cmath>

#include "content/Atmosphere.h"
#include "content/BlockPlanner.h"
#include "content/BuildingBuilder.h"
#include "content/CityDice.h"
#include "content/CityMaterials.h"
#include "content/CityTextures.h"
#include "content/FurnitureKit.h"
#include "content/ModelMesh.h"
#include "content/SceneParts.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kKerb = 6.0f;       // the road's half width
constexpr float kPavement = 4.0f;   // from the kerb to the building line's paving
constexpr float kFrontage = 11.0f;  // where the buildings' fronts stand
constexpr float kCurb = 0.15f;      // the pavement's height
const glm::vec4 kAsphalt{0.24f, 0.24f, 0.26f, 1.0f};
const glm::vec4 kMarking{0.95f, 0.95f, 0.9f, 1.0f};
const glm::vec4 kPaving{0.63f, 0.63f, 0.61f, 1.0f};
const glm::vec4 kGrass{0.33f, 0.56f, 0.28f, 1.0f};
const glm::vec4 kGlass{0.72f, 0.86f, 0.95f, 0.45f};
const glm::vec4 kFrame{0.26f, 0.28f, 0.32f, 1.0f};
const glm::vec4 kShelterRoof{0.2f, 0.4f, 0.66f, 1.0f};

engine::GameObject* Shape(engine::GameObject& root, const std::string& name,
                          std::shared_ptr<engine::Mesh> mesh, glm::vec4 color, glm::vec3 position,
                          float yaw = 0.0f) {
    engine::GameObject* object = SceneParts::Child(root, name, position, {0.0f, yaw, 0.0f});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    return object;
}

// A textured surface piece: its picture tiled every `tile` metres, or `plain` without one.
void Surface(engine::GameObject& root, const char* name, std::shared_ptr<engine::Texture> texture,
             glm::vec2 tile, glm::vec4 plain, glm::vec3 centre, glm::vec3 size) {
    auto material = std::make_shared<engine::Material>(name);
    const bool textured = texture != nullptr;
    material->SetMainTexture(std::move(texture));
    ModelMesh model;
    model.Add(*engine::MeshBuilder::TiledBox(size, tile), glm::mat4(1.0f),
              textured ? glm::vec4(1.0f) : plain);
    model.AttachTo(*SceneParts::Child(root, name, centre), {material});
}

// One side of the street: a row of buildings of varied frontage and height, now and then a
// gap with a tree, from `z0` to `z1`; `side` -1 left (west), 1 right.
void Buildings(engine::GameObject& root, CityMaterials& materials, const FurnitureKit& kit,
               float side, float z0, float z1, uint32_t seed) {
    CityDice dice(seed);
    for (float z = z0; z < z1;) {
        const float width = CityTextures::kShopTile.x * static_cast<float>(dice.Between(2, 3));
        const float roll = dice.Unit();
        if (roll < 0.08f) {
            ModelMesh tree;
            FurnitureKit::Tree(tree, glm::vec3(0.0f), 1.1f, 0, dice.Between(0, 7), 2.6f);
            kit.Piece(root, "Tree", {side * (kFrontage + 3.0f), kCurb, z + 3.0f}, 0.0f, tree);
            z += 6.0f;
            continue;
        }
        const float depth = dice.Between(10.0f, 13.0f);
        const float front = side * (kFrontage + (roll > 0.85f ? 1.5f : 0.0f));
        BuildingBuilder::Building b;
        b.min = {std::min(front, front + side * depth), z};
        b.max = {std::max(front, front + side * depth), z + width};
        b.base = kCurb;
        b.variant = dice.Between(0, CityTextures::kFacadeVariants - 1);
        b.color = BlockPlanner::WallColor(dice.Between(0, 7));
        b.seed = seed * 131u + static_cast<uint32_t>(z + 100.0f);
        if (roll < 0.2f) {
            b.storeys = 1;
            b.roof = BuildingBuilder::Roof::Pitched;
            b.roofVariant = dice.Between(1, 2);
        } else {
            b.storeys = dice.Between(2, 6);
        }
        BuildingBuilder::Build(root, b, materials);
        z += width;
    }
}

// A shelter of frame and glass with a bench under it and a lit advert at its end, its open side
// to the kerb; `at` is the middle of its back at pavement height.
void Shelter(engine::GameObject& root, const FurnitureKit& kit, glm::vec3 at) {
    const float length = 5.0f;
    const float deep = 1.7f;
    const float height = 2.5f;
    ModelMesh frame;
    for (float z : {-length / 2.0f, length / 2.0f}) {
        for (float x : {-deep, 0.0f}) {
            frame.Box({x, height / 2.0f, z}, {0.08f, height, 0.08f}, kFrame);
        }
    }
    frame.Box({-deep / 2.0f + 0.1f, height + 0.06f, 0.0f}, {deep + 0.5f, 0.12f, length + 0.4f},
              kShelterRoof);
    frame.Box({-deep - 0.12f, height - 0.05f, 0.0f}, {0.06f, 0.3f, length + 0.4f},
              {0.9f, 0.9f, 0.92f, 1.0f});
    FurnitureKit::Bench(frame, {-0.45f, 0.0f, -0.6f}, -90.0f);
    frame.Box({-deep / 2.0f, 1.3f, length / 2.0f - 0.05f}, {deep - 0.2f, 1.8f, 0.08f}, kFrame);
    kit.Piece(root, "Shelter", at, 0.0f, frame);

    // The advert on the end wall glows at night.
    auto poster = std::make_shared<engine::Material>("Poster");
    poster->SetMainTexture(CityTextures::Poster(1));
    poster->SetTexture(engine::Material::kEmissionMap, CityTextures::Poster(1));
    ModelMesh advert;
    advert.Add(*engine::MeshBuilder::Box({deep - 0.36f, 1.64f, 0.1f}), glm::mat4(1.0f),
               CityMaterials::Tint(*poster, {0.9f, 0.5f, 0.2f, 1.0f}));
    advert.AttachTo(*SceneParts::Child(root, "Advert",
                                       at + glm::vec3(-deep / 2.0f, 1.3f, length / 2.0f - 0.05f)),
                    {poster});

    // Glass, drawn after everything solid.
    auto glass = std::make_shared<engine::Material>("Shelter Glass", kGlass);
    ModelMesh panes;
    panes.Box({0.0f, 1.35f, 0.0f}, {0.03f, 2.1f, length - 0.1f}, glm::vec4(1.0f));
    panes.Box({-deep / 2.0f, 1.35f, -length / 2.0f}, {deep - 0.1f, 2.1f, 0.03f}, glm::vec4(1.0f));
    panes.AttachTo(*SceneParts::Child(root, "Shelter Glass", at), {glass});
}

// The street seen behind the menus: a road with its markings between pavements, rows of
// buildings either side, lamps and trees along the kerbs, benches, and a stop with its shelter
// where a bus waits.
void Street(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::Create("Backdrop Street", scene);
    CityMaterials materials;
    const FurnitureKit kit(materials);

    Surface(*root, "Grass", CityTextures::Grass(), CityTextures::kGrassTile, kGrass,
            {0.0f, -0.02f, 0.0f}, {600.0f, 0.02f, 600.0f});
    Surface(*root, "Road", CityTextures::Asphalt(), CityTextures::kAsphaltTile, kAsphalt,
            {0.0f, 0.0f, 0.0f}, {2.0f * kKerb, 0.04f, 400.0f});
    for (int i = -20; i <= 20; ++i) {
        Surface(*root, "Lane Marking", CityTextures::Marking(), CityTextures::kMarkingTile,
                kMarking, {0.0f, 0.025f, static_cast<float>(i) * 8.0f}, {0.2f, 0.01f, 3.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        const float width = kFrontage - kKerb + 2.0f;
        Surface(*root, "Pavement", CityTextures::Pavement(), CityTextures::kPavementTile, kPaving,
                {side * (kKerb + width / 2.0f), kCurb / 2.0f, 0.0f}, {width, kCurb, 400.0f});
        Buildings(*root, materials, kit, side, -70.0f, 150.0f, side < 0.0f ? 3u : 8u);
    }

    // Lamps about every 25 m along both kerbs, trees between them, benches against the fronts;
    // the stop on the right keeps its stretch of kerb to itself.
    // Behind the bus's back doors, where the camera sees it past the bus.
    const float stopZ = 7.0f;
    for (float side : {-1.0f, 1.0f}) {
        CityDice dice(side < 0.0f ? 5u : 6u);
        for (float z = -40.0f; z < 140.0f; z += 25.0f) {
            const bool byStop = side > 0.0f && z > stopZ - 8.0f && z < stopZ + 18.0f;
            if (!byStop) {
                kit.Lamp(*root, {side * (kKerb + 0.55f), kCurb, z}, side < 0.0f ? 90.0f : -90.0f);
            }
            const float mid = z + 12.5f;
            if (side > 0.0f && std::abs(mid - stopZ) < 10.0f) {
                continue;
            }
            ModelMesh tree;
            FurnitureKit::Tree(tree, glm::vec3(0.0f), 0.95f, dice.Unit() < 0.25f ? 1 : 0,
                               dice.Between(0, 7));
            kit.Piece(*root, "Street Tree", {side * (kKerb + 0.6f), kCurb, mid}, 0.0f, tree);
            if (dice.Unit() < 0.5f) {
                ModelMesh bench;
                FurnitureKit::Bench(bench, glm::vec3(0.0f), 0.0f);
                FurnitureKit::Bin(bench, {1.4f, 0.0f, 0.0f});
                kit.Piece(*root, "Bench", {side * (kKerb + kPavement + 0.2f), kCurb, mid + 3.0f},
                          side < 0.0f ? 90.0f : -90.0f, bench);
            }
        }
    }

    // A stop: pole, sign and shelter on the right pavement.
    ModelMesh pole;
    pole.Place(*engine::MeshBuilder::Cylinder(0.06f, 3.0f, 12), {0.0f, 1.5f, 0.0f},
               {0.8f, 0.8f, 0.82f, 1.0f});
    pole.Box({0.0f, 2.9f, 0.0f}, {0.06f, 0.8f, 0.8f}, {0.95f, 0.8f, 0.1f, 1.0f});
    pole.Box({-0.05f, 2.9f, 0.0f}, {0.01f, 0.5f, 0.5f}, {0.1f, 0.3f, 0.6f, 1.0f});
    kit.Piece(*root, "Stop Pole", {kKerb + 0.6f, kCurb, stopZ + 14.0f}, 0.0f, pole);
    Shelter(*root, kit, {kKerb + kPavement - 0.4f, kCurb, stopZ});

    // A bus waiting at the stop.
    Shape(*root, "Bus Body", engine::MeshBuilder::RoundedBox({2.5f, 2.9f, 11.0f}, 0.3f, 3),
          {0.95f, 0.72f, 0.12f, 1.0f}, {3.2f, 1.85f, 14.0f});
    Shape(*root, "Bus Windows", engine::MeshBuilder::Box({2.56f, 0.9f, 9.6f}),
          {0.15f, 0.22f, 0.3f, 1.0f}, {3.2f, 2.35f, 14.2f});
    for (float z : {10.5f, 17.5f}) {
        for (float x : {1.95f, 4.45f}) {
            auto* wheel = Shape(*root, "Bus Wheel", engine::MeshBuilder::Cylinder(0.5f, 0.4f, 16),
                                {0.1f, 0.1f, 0.1f, 1.0f}, {x, 0.5f, z});
            wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        }
    }
    // Nothing here moves: drawn joined, a few calls for the whole street.
    engine::StaticBatcher::Combine(*root, {40.0f, 40.0f});
}

}  // namespace

engine::GameObject* Backdrop::Build(engine::Scene& scene, glm::vec3 cameraPosition,
                                    glm::vec3 cameraEuler) {
    engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
    auto* light = sun->AddComponent<engine::Light>();
    // The menus and the garage are always seen on a clear day; the street is short, so the fog
    // closes in sooner than in the district.
    const Atmosphere day = Atmosphere::Day();
    day.Apply(light);
    engine::RenderSettings::fogStartDistance = 60.0f;
    engine::RenderSettings::fogEndDistance = 220.0f;

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(cameraPosition);
    cameraObject->transform().SetEulerAngles(cameraEuler);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = day.skyHorizonColor;
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 400.0f;

    Street(scene);
    return cameraObject;
}
