#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/BuildingBuilder.h"
#include "content/GridLayout.h"

// What stands on each block of the grid, worked out from the layout alone so every run and every
// test sees the same district: most blocks are built round their edges with a courtyard inside;
// one near the middle is a park, one on the west side a plaza and one on the south-east a car
// park, unless a stop stands at that block's kerb (a stop keeps its buildings round it).
class BlockPlanner {
public:
    enum class Use { Buildings, Park, Plaza, CarPark };

    struct Plan {
        std::vector<BuildingBuilder::Building> buildings;
        // The open ground the buildings leave inside the block.
        GridLayout::Area courtyard;
    };

    // Block (i, j) lies between junctions (i, j) and (i + 1, j + 1). Its pavement runs from the
    // kerbs to `Inner`; buildings keep a forecourt further in, inside `Lot`.
    static GridLayout::Area Kerbs(const GridLayout& grid, int i, int j);
    static GridLayout::Area Inner(const GridLayout& grid, int i, int j);
    static GridLayout::Area Lot(const GridLayout& grid, int i, int j);
    static constexpr float kForecourt = 2.0f;

    // `stops` are where buses stand at stops (in the kerb lane).
    static Use UseOf(const GridLayout& grid, int i, int j, const std::vector<glm::vec3>& stops);
    // The buildings of a built-up block: rows along its four sides of varied frontage, height and
    // depth, a few set back or left out, corner buildings the full depth of the row.
    static Plan Buildings(const GridLayout& grid, int i, int j);

    // The walls' colour of the n-th look (n >= 0, wraps): white-ish textures take it as a tint.
    static glm::vec4 WallColor(int n);
};
