#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "content/CityTextures.h"

class CityMaterials;
namespace engine {
class GameObject;
}

// One building as a single renderer over one box collider: a ground storey (a shop front, or
// flats like the rest), upper storeys of windows tiled by the storey so none is stretched, and a
// roof: flat behind a parapet with stair housings, water tanks and air conditioners on it, or
// pitched over a low house.
class BuildingBuilder {
public:
    enum class Roof { Flat, Pitched };

    struct Building {
        glm::vec2 min{0.0f};  // footprint corners, x and z
        glm::vec2 max{0.0f};
        float base = 0.0f;  // height of the ground it stands on
        int storeys = 3;    // above the ground storey
        bool shopFront = true;
        int variant = 0;  // of the facade and shop front textures
        glm::vec4 color{1.0f};
        Roof roof = Roof::Flat;
        // A pitched roof's covering: 1 tiles, 2 slates (flat roofs are gravel).
        int roofVariant = 1;
        uint32_t seed = 0;  // picks what stands on a flat roof

        glm::vec2 Size() const { return max - min; }
        float GroundStorey() const { return shopFront ? kShopStorey : kStorey; }
        // Top of the walls (the collider's height) above `base`.
        float WallHeight() const { return GroundStorey() + static_cast<float>(storeys) * kStorey; }
    };

    static constexpr float kShopStorey = CityTextures::kShopTile.y;
    static constexpr float kStorey = CityTextures::kStoreyHeight;
    static constexpr float kParapet = 0.9f;

    // The building under `parent` (whose pose is the district's), named "Building".
    static engine::GameObject* Build(engine::GameObject& parent, const Building& building,
                                     CityMaterials& materials);
};
