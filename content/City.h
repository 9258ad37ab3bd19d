#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

class CityLayout;
namespace engine {
class GameObject;
class Material;
class Scene;
}  // namespace engine

// Builds the district into a scene: the street grid with its junction lights under the sky, sun
// and fog, and the pieces every district is made of.
class City {
public:
    static constexpr glm::vec4 kSky{0.55f, 0.75f, 0.95f, 1.0f};
    static constexpr glm::vec4 kAsphalt{0.22f, 0.22f, 0.24f, 1.0f};
    static constexpr glm::vec4 kPavement{0.63f, 0.63f, 0.61f, 1.0f};
    static constexpr glm::vec4 kMarking{0.95f, 0.95f, 0.9f, 1.0f};
    static constexpr float kCurb = 0.15f;  // pavement height above the road

    // The colour of the n-th building's walls (n >= 0); a few repeat along a street.
    static glm::vec4 Facade(int n);

    static void Build(engine::Scene& scene, const CityLayout& layout);

    // The sun, the ambient light and the fog every district is seen in.
    static void LightTheSky(engine::Scene& scene);
    // Grass far beyond the area from `min` to `max` (x, z), over solid slabs of 100 m whose tops
    // are the road surface.
    static void Ground(engine::GameObject* root, engine::Scene& scene, glm::vec2 min,
                       glm::vec2 max);

    // A box with a renderer (and a static collider when `solid`), for city pieces and stops.
    static engine::GameObject* Block(engine::GameObject* parent, engine::Scene& scene,
                                     const std::string& name, glm::vec3 center, glm::vec3 size,
                                     glm::vec4 color, bool solid);

    // How a textured block wears its material: one repeat of the picture per `repeat` scene
    // units. With `fromOrigin` its top is laid from the parent's origin rather than from its own
    // corner, so pieces that meet or overlap continue one pattern (asphalt, paving, grass).
    struct Surface {
        std::shared_ptr<engine::Material> material;
        glm::vec2 repeat{1.0f};
        bool fromOrigin = false;
    };
    // The same box wearing `top` on its upper face and `sides` on the other five (see
    // MeshBuilder::TiledBox): two sub-meshes when the materials differ.
    static engine::GameObject* Block(engine::GameObject* parent, engine::Scene& scene,
                                     const std::string& name, glm::vec3 center, glm::vec3 size,
                                     const Surface& top, const Surface& sides, bool solid);
    static engine::GameObject* Block(engine::GameObject* parent, engine::Scene& scene,
                                     const std::string& name, glm::vec3 center, glm::vec3 size,
                                     const Surface& surface, bool solid) {
        return Block(parent, scene, name, center, size, surface, surface, solid);
    }
};
