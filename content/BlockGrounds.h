#pragma once

#include <cstdint>

#include <vector>

#include "content/BlockPlanner.h"
#include "content/GridLayout.h"

class FurnitureKit;
namespace engine {
class GameObject;
}

// The open blocks and the ground the buildings leave: a park (lawns, paths, hedges, trees,
// benches, a fountain and a pond), a plaza (paving, a statue, trees in planters, market stalls,
// benches), a car park (tarmac, marked bays, parked cars, a booth at the gate), the courtyards
// inside built-up blocks, the container yards between the harbour's warehouses and the gardens
// round the suburbs' houses. Each ground is one model on the pavement's top; the things on it are
// the kit's pieces. Nothing here has a collider.
class BlockGrounds {
public:
    BlockGrounds(engine::GameObject& parent, const FurnitureKit& kit, float ground)
        : parent_(parent), kit_(kit), ground_(ground) {}

    void Park(const GridLayout::Area& area, uint32_t seed);
    void Plaza(const GridLayout::Area& area, uint32_t seed);
    // `entrance` is the unit direction (x, z) of the side the gate is on.
    void CarPark(const GridLayout::Area& area, uint32_t seed, glm::vec2 entrance);
    void Courtyard(const GridLayout::Area& area, uint32_t seed);
    // Tarmac with stacks of containers, crates and a crane's rails.
    void Yard(const GridLayout::Area& area, uint32_t seed);
    // Lawns over the plots and the ground between them, hedges along the plots' fronts (open for
    // the path to the door) and between neighbours, a tree or two behind each house.
    void Gardens(const std::vector<BlockPlanner::Plan::Plot>& plots, const GridLayout::Area& middle,
                 uint32_t seed);

private:
    glm::vec3 At(glm::vec2 p, float lift = 0.0f) const { return {p.x, ground_ + lift, p.y}; }
    void Tree(glm::vec2 p, float size, int kind, int leaf, float crownBase);

    engine::GameObject& parent_;
    const FurnitureKit& kit_;
    float ground_;
};
