#include "content/City.h"

#include <algorithm>
#include <iterator>

#include "content/CityLayout.h"
#include "content/GridDistrict.h"
#include "content/GridTrafficLights.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/Scene.h"

namespace {

constexpr glm::vec4 kGrass{0.33f, 0.56f, 0.28f, 1.0f};

const glm::vec4 kFacades[] = {{0.80f, 0.55f, 0.40f, 1.0f}, {0.90f, 0.85f, 0.70f, 1.0f},
                              {0.55f, 0.62f, 0.72f, 1.0f}, {0.75f, 0.40f, 0.35f, 1.0f},
                              {0.85f, 0.75f, 0.45f, 1.0f}, {0.60f, 0.70f, 0.55f, 1.0f}};

}  // namespace

glm::vec4 City::Facade(int n) {
    return kFacades[static_cast<size_t>(n) % std::size(kFacades)];
}

void City::LightTheSky(engine::Scene& scene) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = City::kSky;
    engine::RenderSettings::fogStartDistance = 80.0f;
    engine::RenderSettings::fogEndDistance = 320.0f;
    engine::RenderSettings::ambientLight = {0.42f, 0.44f, 0.50f, 1.0f};

    engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
    sun->transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
}

// Ray casts against a huge box lose precision far from its centre, hence the slabs.
void City::Ground(engine::GameObject* root, engine::Scene& scene, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 middle = (min + max) / 2.0f;
    const glm::vec2 span = max - min;
    City::Block(root, scene, "Grass", glm::vec3(middle.x, -0.02f, middle.y),
                {span.x + 400.0f, 0.02f, span.y + 400.0f}, kGrass, false);
    for (float x = min.x - 200.0f; x < max.x + 200.0f; x += 100.0f) {
        for (float z = min.y - 200.0f; z < max.y + 200.0f; z += 100.0f) {
            engine::GameObject* slab = engine::GameObject::Create("Ground", scene);
            slab->transform().SetParent(&root->transform(), false);
            slab->transform().SetLocalPosition({x + 50.0f, -0.5f, z + 50.0f});
            slab->AddComponent<engine::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        }
    }
}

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

void City::Build(engine::Scene& scene, const CityLayout& city) {
    LightTheSky(scene);
    // Nothing in the district moves or is looked up: its pieces are drawn joined, block by block.
    engine::StaticBatcher::Combine(*GridDistrict::Build(scene, city.grid),
                                   {city.grid.blockLength, city.grid.blockDepth});
    GridTrafficLights::Build(scene, city.grid);
}
