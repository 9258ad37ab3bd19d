#include "content/WeatherEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/SceneParts.h"
#include "content/WheelSpray.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "level/CarController.h"

using engine::ParticleSystem;

namespace {

ParticleSystem* System(engine::GameObject& parent, const std::string& name,
                       ParticleSystem::Shape shape, int pool, uint32_t seed) {
    engine::GameObject* object = SceneParts::Child(parent, name, glm::vec3(0.0f));
    auto* system = object->AddComponent<ParticleSystem>();
    system->shape = shape;
    system->maxParticles = pool;
    system->seed = seed;
    return system;
}

void Rain(engine::GameObject& parent) {
    ParticleSystem* rain =
        System(parent, "Rain", ParticleSystem::Shape::Streak, WeatherEffects::kRainDrops, 11);
    // Tighter than the view: what falls far away is lost in the fog anyway.
    rain->areaSize = {30.0f, 16.0f, 30.0f};
    rain->velocity = {0.0f, -12.0f, 0.0f};
    rain->velocityJitter = {0.3f, 1.5f, 0.3f};
    rain->wind = {0.9f, 0.0f, 0.4f};
    rain->size = 0.018f;
    rain->sizeJitter = 0.008f;
    rain->streakTime = 0.06f;
    rain->color = {0.8f, 0.84f, 0.92f, 0.55f};
}

void Snow(engine::GameObject& parent) {
    ParticleSystem* snow =
        System(parent, "Snow", ParticleSystem::Shape::Flake, WeatherEffects::kSnowFlakes, 12);
    snow->areaSize = {30.0f, 16.0f, 30.0f};
    snow->velocity = {0.0f, -1.1f, 0.0f};
    snow->velocityJitter = {0.6f, 0.35f, 0.6f};
    snow->wind = {0.7f, 0.0f, 0.3f};
    // Bigger than real flakes, so the fall reads on a small screen.
    snow->size = 0.09f;
    snow->sizeJitter = 0.05f;
    snow->color = {1.0f, 1.0f, 1.0f, 0.9f};
}

// Two colours of autumn leaves, most of them brown-orange.
void Leaves(engine::GameObject& parent, glm::vec3 wind) {
    const struct {
        const char* name;
        glm::vec4 color;
        int share;
        uint32_t seed;
    } kinds[] = {
        {"Leaves", {0.74f, 0.42f, 0.14f, 1.0f}, WeatherEffects::kLeaves * 3 / 5, 13},
        {"Yellow Leaves", {0.82f, 0.68f, 0.22f, 1.0f}, WeatherEffects::kLeaves * 2 / 5, 14}};
    for (const auto& kind : kinds) {
        ParticleSystem* leaves =
            System(parent, kind.name, ParticleSystem::Shape::Leaf, kind.share, kind.seed);
        leaves->areaSize = {44.0f, 14.0f, 44.0f};
        leaves->velocity = {0.0f, -0.6f, 0.0f};
        leaves->velocityJitter = {1.5f, 0.8f, 1.5f};
        leaves->wind = wind * 1.4f;
        leaves->size = 0.09f;
        leaves->sizeJitter = 0.04f;
        leaves->color = kind.color;
    }
}

}  // namespace

void WeatherEffects::Build(engine::GameObject& parent, Weather weather, glm::vec3 wind) {
    switch (weather) {
        case Weather::None:
            return;
        case Weather::Rain:
            Rain(parent);
            return;
        case Weather::Snow:
            Snow(parent);
            return;
        case Weather::Wind:
            Leaves(parent, wind);
            return;
    }
}

engine::GameObject* WeatherEffects::Spray(engine::GameObject& bus, CarController* car) {
    // The rearmost axle: its wheels' holders have the lowest local z.
    bool found = false;
    glm::vec3 rear{0.0f};
    float halfTrack = 0.0f;
    const engine::Transform& t = bus.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* child = t.GetChild(i);
        if (child->gameObject().name.rfind("Wheel ", 0) != 0) {
            continue;
        }
        const glm::vec3 at = child->localPosition();
        if (!found || at.z < rear.z - 0.01f) {
            rear = at;
            halfTrack = std::abs(at.x);
            found = true;
        } else if (at.z < rear.z + 0.01f) {
            halfTrack = std::max(halfTrack, std::abs(at.x));
        }
    }
    if (!found) {
        return nullptr;
    }
    // Just behind the tyres, low over the road.
    engine::GameObject* object =
        SceneParts::Child(bus, "Rain Spray", {0.0f, rear.y * 0.6f, rear.z - 0.7f});
    auto* system = object->AddComponent<ParticleSystem>();
    system->shape = ParticleSystem::Shape::Flake;
    system->maxParticles = kSprayDrops;
    system->followCamera = false;
    system->areaSize = {halfTrack * 2.0f + 0.8f, 0.9f, 2.4f};
    system->velocity = {0.0f, 0.9f, 0.0f};
    system->velocityJitter = {0.8f, 0.5f, 0.8f};
    system->size = 0.035f;
    system->sizeJitter = 0.025f;
    system->color = {0.86f, 0.89f, 0.93f, 0.35f};
    system->density = 0.0f;
    system->seed = 15;
    auto* follow = object->AddComponent<WheelSpray>();
    follow->car = car;
    follow->spray = system;
    return object;
}
