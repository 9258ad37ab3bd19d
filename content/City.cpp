#include "content/City.h"

#include <algorithm>
#include <iterator>

#include "content/CityLayout.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace {

constexpr glm::vec4 kAsphalt = City::kAsphalt;
constexpr glm::vec4 kPavement = City::kPavement;
constexpr glm::vec4 kGrass{0.33f, 0.56f, 0.28f, 1.0f};
constexpr glm::vec4 kMarking = City::kMarking;
constexpr float kCurb = City::kCurb;

const glm::vec4 kFacades[] = {{0.80f, 0.55f, 0.40f, 1.0f}, {0.90f, 0.85f, 0.70f, 1.0f},
                              {0.55f, 0.62f, 0.72f, 1.0f}, {0.75f, 0.40f, 0.35f, 1.0f},
                              {0.85f, 0.75f, 0.45f, 1.0f}, {0.60f, 0.70f, 0.55f, 1.0f}};

// The measures of the ring every part of the district is laid out from.
struct Ring {
    const CityLayout& city;
    engine::Scene& scene;
    engine::GameObject* root;
    float w;     // road width
    float half;  // half the road width
    glm::vec3 middle;
    float spanX;
    float spanZ;
    float corner;  // the side of the asphalt square inside each corner
};

const float kPave = 4.0f;  // pavement width

void BuildGround(const Ring& r) {
    const CityLayout& city = r.city;
    City::Ground(r.root, r.scene, {city.minX, city.minZ}, {city.maxX, city.maxZ});
}

// Road strips (drawn a hair above the ground) over the four sides, corners included.
void BuildRoads(const Ring& r) {
    const CityLayout& city = r.city;
    const float w = r.w;
    const float half = r.half;
    const float corner = r.corner;
    auto road = [&](glm::vec3 center, glm::vec3 size) {
        City::Block(r.root, r.scene, "Road", center + glm::vec3(0, 0.005f, 0), size, kAsphalt,
                    false);
    };
    road({city.minX, 0, r.middle.z}, {w, 0.01f, r.spanZ + w});
    road({city.maxX, 0, r.middle.z}, {w, 0.01f, r.spanZ + w});
    road({r.middle.x, 0, city.minZ}, {r.spanX + w, 0.01f, w});
    road({r.middle.x, 0, city.maxZ}, {r.spanX + w, 0.01f, w});
    // Inside each corner the bus cuts across: asphalt there too, and no pavement.
    for (float sx : {0.0f, 1.0f}) {
        for (float sz : {0.0f, 1.0f}) {
            const float x = sx == 0 ? city.minX + half + corner / 2 : city.maxX - half - corner / 2;
            const float z = sz == 0 ? city.minZ + half + corner / 2 : city.maxZ - half - corner / 2;
            road({x, 0, z}, {corner, 0.01f, corner});
        }
    }
}

// Dashed centre lines on the straights.
void BuildLaneMarkings(const Ring& r) {
    const CityLayout& city = r.city;
    auto dashes = [&](glm::vec3 from, glm::vec3 to) {
        const glm::vec3 step = to - from;
        const float length = glm::length(step);
        const glm::vec3 dir = step / length;
        for (float d = 0; d + 3.0f < length; d += 8.0f) {
            const glm::vec3 p = from + dir * (d + 1.5f);
            const glm::vec3 size = std::abs(dir.x) > 0.5f ? glm::vec3(3.0f, 0.01f, 0.25f)
                                                          : glm::vec3(0.25f, 0.01f, 3.0f);
            City::Block(r.root, r.scene, "Lane Marking", p + glm::vec3(0, 0.012f, 0), size,
                        kMarking, false);
        }
    };
    const float clear = r.half + r.corner;
    dashes({city.minX, 0, city.minZ + clear}, {city.minX, 0, city.maxZ - clear});
    dashes({city.maxX, 0, city.minZ + clear}, {city.maxX, 0, city.maxZ - clear});
    dashes({city.minX + clear, 0, city.minZ}, {city.maxX - clear, 0, city.minZ});
    dashes({city.minX + clear, 0, city.maxZ}, {city.maxX - clear, 0, city.maxZ});
}

// Pavements: outside the ring all along, inside between the corner cut-throughs.
void BuildPavements(const Ring& r) {
    const CityLayout& city = r.city;
    const float w = r.w;
    const float half = r.half;
    const float pave = kPave;
    const glm::vec3 middle = r.middle;
    auto pavement = [&](glm::vec3 center, glm::vec3 size) {
        City::Block(r.root, r.scene, "Pavement", center + glm::vec3(0, kCurb / 2, 0),
                    {size.x, kCurb, size.z}, kPavement, true);
    };
    pavement({city.minX - half - pave / 2, 0, middle.z}, {pave, 0, r.spanZ + w + 2 * pave});
    pavement({city.maxX + half + pave / 2, 0, middle.z}, {pave, 0, r.spanZ + w + 2 * pave});
    pavement({middle.x, 0, city.minZ - half - pave / 2}, {r.spanX + w, 0, pave});
    pavement({middle.x, 0, city.maxZ + half + pave / 2}, {r.spanX + w, 0, pave});
    const float innerZ = r.spanZ - w - 2 * r.corner;
    const float innerX = r.spanX - w - 2 * r.corner;
    pavement({city.minX + half + pave / 2, 0, middle.z}, {pave, 0, innerZ});
    pavement({city.maxX - half - pave / 2, 0, middle.z}, {pave, 0, innerZ});
    pavement({middle.x, 0, city.minZ + half + pave / 2}, {innerX, 0, pave});
    pavement({middle.x, 0, city.maxZ - half - pave / 2}, {innerX, 0, pave});
}

// Buildings: a row outside each side, and blocks inside the ring, clear of the pavements.
void BuildBuildings(const Ring& r) {
    const CityLayout& city = r.city;
    int n = 0;
    auto building = [&](glm::vec3 base, glm::vec3 size) {
        const glm::vec4 color = kFacades[n % 6];
        const float height = size.y;
        City::Block(r.root, r.scene, "Building", base + glm::vec3(0, height / 2, 0), size, color,
                    true);
        // A darker roof edge reads as a roof from the driver's seat.
        City::Block(r.root, r.scene, "Roof", base + glm::vec3(0, height + 0.2f, 0),
                    {size.x + 0.4f, 0.4f, size.z + 0.4f}, color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f),
                    false);
        ++n;
    };
    const float outside = r.half + kPave + 8.0f;
    for (float z = city.minZ; z <= city.maxZ; z += 24.0f) {
        const float h = 10.0f + static_cast<float>((n * 7) % 5) * 5.0f;
        building({city.minX - outside, 0, z}, {12.0f, h, 18.0f});
        building({city.maxX + outside, 0, z}, {12.0f, h + 5.0f, 18.0f});
    }
    for (float x = city.minX + 24.0f; x <= city.maxX - 24.0f; x += 26.0f) {
        const float h = 9.0f + static_cast<float>((n * 3) % 6) * 4.0f;
        building({x, 0, city.minZ - outside}, {18.0f, h, 12.0f});
        building({x, 0, city.maxZ + outside}, {18.0f, h + 4.0f, 12.0f});
    }
    const float innerMargin = r.half + kPave + 10.0f;
    for (float x = city.minX + innerMargin + 12.0f; x <= city.maxX - innerMargin - 12.0f;
         x += 34.0f) {
        for (float z = city.minZ + innerMargin + 12.0f; z <= city.maxZ - innerMargin - 12.0f;
             z += 34.0f) {
            const float h = 8.0f + static_cast<float>((n * 5) % 7) * 4.0f;
            building({x, 0, z}, {22.0f, h, 22.0f});
        }
    }
}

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
    const Ring ring{city,
                    scene,
                    engine::GameObject::Create("City", scene),
                    city.roadWidth,
                    city.roadWidth / 2.0f,
                    glm::vec3((city.minX + city.maxX) / 2.0f, 0.0f, (city.minZ + city.maxZ) / 2.0f),
                    city.maxX - city.minX,
                    city.maxZ - city.minZ,
                    city.cornerRadius + 2.0f};
    BuildGround(ring);
    BuildRoads(ring);
    BuildLaneMarkings(ring);
    BuildPavements(ring);
    BuildBuildings(ring);
}
