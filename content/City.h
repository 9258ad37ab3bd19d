#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

class CityLayout;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the district into the game scene: ground, the ring road with its corners and markings,
// pavements with curbs, blocks of buildings, all with static colliders; plus the sky, sun and fog.
class City {
public:
    static constexpr glm::vec4 kSky{0.55f, 0.75f, 0.95f, 1.0f};

    static void Build(engine::Scene& scene, const CityLayout& layout);

    // A box with a renderer (and a static collider when `solid`), for city pieces and stops.
    static engine::GameObject* Block(engine::GameObject* parent, engine::Scene& scene,
                                     const std::string& name, glm::vec3 center, glm::vec3 size,
                                     glm::vec4 color, bool solid);
};
