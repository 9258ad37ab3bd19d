#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/GridLayout.h"

class CityMaterials;
class FurnitureKit;
namespace engine {
class GameObject;
}

// The grass round the grid: houses with front hedges and garden trees facing the outer pavements
// (a little square with a kiosk where a stop stands instead), woods further out, a park with a
// gate and a pond between the grid and the railway north of the depot street, gardens south of
// it, and trees round the depot beyond the track. All of it keeps clear of the streets, the
// track and the depot's yard.
class Outskirts {
public:
    Outskirts(engine::GameObject& parent, const GridLayout& grid, const FurnitureKit& kit,
              CityMaterials& materials)
        : parent_(parent), g_(grid), kit_(kit), materials_(materials) {}

    // `stops` are where buses stand at stops (in the kerb lane).
    void Build(const std::vector<glm::vec3>& stops);

    // Whether `p` lies in the band the builder keeps free round the track and the depot's street,
    // pad and yard.
    bool KeptFree(glm::vec2 p, float margin) const;

private:
    void HouseRow(glm::vec2 from, glm::vec2 along, glm::vec2 outward, float length, uint32_t seed);
    void Square(glm::vec2 centre, glm::vec2 along, glm::vec2 outward, uint32_t seed);
    void Woods(const GridLayout::Area& area, float spacing, uint32_t seed);
    void EastPark(const GridLayout::Area& area, uint32_t seed);
    void Tree(glm::vec2 p, float size, int kind, int leaf);
    bool NearStop(glm::vec2 p, float reach) const;

    engine::GameObject& parent_;
    const GridLayout& g_;
    const FurnitureKit& kit_;
    CityMaterials& materials_;
    std::vector<glm::vec3> stops_;
};
