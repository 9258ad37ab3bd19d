#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/BuildingBuilder.h"
#include "content/GridLayout.h"

// What stands on each block of the grid, worked out from the layout alone so every run and every
// test sees the same city. Each district is built in its look: downtown blocks round their edges
// with shops and offices, taller towards the district's middle, round a courtyard; harbour blocks
// with long low warehouses either side of a yard of containers; suburban blocks with houses in
// gardens. Downtown has a park near its middle, a plaza on its west side and a car park in its
// south-east corner, the suburbs a park near their middle, unless a stop stands at that block's
// kerb (a stop keeps its buildings round it). Blocks outside every district are downtown.
class BlockPlanner {
public:
    enum class Use { Buildings, Park, Plaza, CarPark };

    struct Plan {
        std::vector<BuildingBuilder::Building> buildings;
        // The open ground the buildings leave inside the block.
        GridLayout::Area courtyard;
        // In the suburbs, each house's plot along the street, front garden to back garden, with
        // the way its front faces (x, z); empty elsewhere.
        struct Plot {
            GridLayout::Area area;
            glm::vec2 outward{0.0f};
            bool built = true;  // false: a garden without a house
        };
        std::vector<Plot> plots;
    };

    // Block (i, j) lies between junctions (i, j) and (i + 1, j + 1). Its pavement runs from the
    // kerbs to `Inner`; buildings keep a forecourt further in, inside `Lot`.
    static GridLayout::Area Kerbs(const GridLayout& grid, int i, int j);
    static GridLayout::Area Inner(const GridLayout& grid, int i, int j);
    static GridLayout::Area Lot(const GridLayout& grid, int i, int j);
    static constexpr float kForecourt = 2.0f;

    // `stops` are where buses stand at stops (in the kerb lane).
    static Use UseOf(const GridLayout& grid, int i, int j, const std::vector<glm::vec3>& stops);
    // The buildings of a built-up block in `look`. Downtown: rows along its four sides of varied
    // frontage, height and depth, a few set back or left out, corner buildings the full depth of
    // the row. Harbour: a row of wide warehouses and stores along each long side, a yard between.
    // Suburbs: houses set back in their plots along all four sides, gardens behind them.
    static Plan Buildings(const GridLayout& grid, int i, int j, GridLayout::Look look);

    // The walls' colour of the n-th look (n >= 0, wraps): white-ish textures take it as a tint.
    static glm::vec4 WallColor(int n);

private:
    static Plan Downtown(const GridLayout& grid, int i, int j);
    static Plan Warehouses(const GridLayout& grid, int i, int j);
    static Plan Houses(const GridLayout& grid, int i, int j);
};
