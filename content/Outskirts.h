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
// it, and trees round the depot beyond the track. Where a harbour block faces the grid's north or
// south edge, a quay with bollards, cranes and moored boats lies along the pavement instead, open
// water beyond it. All of it keeps clear of the streets, the track and the depot's yard.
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
    // Whether `p` lies on a quay or in the water beyond it.
    bool ByTheWater(glm::vec2 p, float margin) const;

    // How far the quay reaches out from the pavement, and the water beyond it.
    static constexpr float kQuayDepth = 9.0f;
    static constexpr float kWaterDepth = 160.0f;

private:
    void HouseRow(glm::vec2 from, glm::vec2 along, glm::vec2 outward, float length, uint32_t seed);
    void Square(glm::vec2 centre, glm::vec2 along, glm::vec2 outward, uint32_t seed);
    void Woods(const GridLayout::Area& area, float spacing, uint32_t seed);
    void EastPark(const GridLayout::Area& area, uint32_t seed);
    void Tree(glm::vec2 p, float size, int kind, int leaf);
    // The quays and water along the harbour's blocks on the grid's north and south edges.
    void PlanWaterfront();
    void Quay(const GridLayout::Area& quay, glm::vec2 outward, uint32_t seed);
    void Water(const GridLayout::Area& water);
    bool NearStop(glm::vec2 p, float reach) const;

    engine::GameObject& parent_;
    const GridLayout& g_;
    const FurnitureKit& kit_;
    CityMaterials& materials_;
    std::vector<glm::vec3> stops_;
    struct Waterfront {
        GridLayout::Area quay, water;
        glm::vec2 outward;
    };
    std::vector<Waterfront> waterfront_;
};
