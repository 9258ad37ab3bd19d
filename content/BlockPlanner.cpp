#include "content/BlockPlanner.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/City.h"
#include "content/CityDice.h"

namespace {

using Area = GridLayout::Area;
using Building = BuildingBuilder::Building;

const glm::vec4 kWalls[] = {
    {0.86f, 0.62f, 0.48f, 1.0f}, {0.93f, 0.88f, 0.76f, 1.0f}, {0.70f, 0.76f, 0.84f, 1.0f},
    {0.80f, 0.50f, 0.44f, 1.0f}, {0.90f, 0.80f, 0.55f, 1.0f}, {0.72f, 0.80f, 0.66f, 1.0f},
    {0.82f, 0.82f, 0.80f, 1.0f}, {0.74f, 0.58f, 0.50f, 1.0f},
};

// Frontages in whole shop fronts (each two windows of the storeys above), so no sign or window
// is cut off at a building's corner.
constexpr float kFront = CityTextures::kShopTile.x;

// Whether a stop's bay lies along the kerbs of `kerbs`, on this block's side of the street.
bool StopAlong(const Area& kerbs, glm::vec3 stop, float kerbDistance) {
    return kerbs.Contains(stop, kerbDistance + 1.0f) && !kerbs.Contains(stop, 0.0f);
}

// One row of buildings along a side of the lot, from `from` to `to` along the row; `depth` in
// from `front`, the line along the street; `outward` points to the street.
struct Row {
    glm::vec2 from, to;
    glm::vec2 outward;
    float depth;
    bool cornersAtEnds;  // its first and last plots are corner buildings
};

}  // namespace

Area BlockPlanner::Kerbs(const GridLayout& g, int i, int j) {
    const glm::vec3 a = g.Junction(i, j);
    const glm::vec3 b = g.Junction(i + 1, j + 1);
    const float h = g.Half();
    return {{a.x + h, a.z + h}, {b.x - h, b.z - h}};
}

Area BlockPlanner::Inner(const GridLayout& g, int i, int j) {
    Area area = Kerbs(g, i, j);
    area.min += glm::vec2(g.pavementWidth);
    area.max -= glm::vec2(g.pavementWidth);
    return area;
}

Area BlockPlanner::Lot(const GridLayout& g, int i, int j) {
    Area area = Inner(g, i, j);
    area.min += glm::vec2(kForecourt);
    area.max -= glm::vec2(kForecourt);
    return area;
}

BlockPlanner::Use BlockPlanner::UseOf(const GridLayout& g, int i, int j,
                                      const std::vector<glm::vec3>& stops) {
    const Area kerbs = Kerbs(g, i, j);
    for (const glm::vec3& stop : stops) {
        if (StopAlong(kerbs, stop, g.Half() - g.LaneOffset(0))) {
            return Use::Buildings;
        }
    }
    // Never on the outer ring for the park: it is seen across from every side.
    if (i == std::max(1, g.blocksX / 2 - 1 + g.blocksX % 2) && j == g.blocksZ / 2) {
        return Use::Park;
    }
    if (i == 0 && j == g.blocksZ / 2) {
        return Use::Plaza;
    }
    if (i == g.blocksX - 1 && j == 0) {
        return Use::CarPark;
    }
    return Use::Buildings;
}

glm::vec4 BlockPlanner::WallColor(int n) {
    return kWalls[static_cast<size_t>(std::abs(n)) % std::size(kWalls)];
}

BlockPlanner::Plan BlockPlanner::Buildings(const GridLayout& g, int i, int j) {
    const Area lot = Lot(g, i, j);
    const glm::vec2 size = lot.max - lot.min;
    CityDice dice(static_cast<uint32_t>(i * 131 + j * 17 + 7));
    Plan plan;

    // Taller towards the middle of the grid.
    const glm::vec2 middle(static_cast<float>(g.blocksX - 1) / 2.0f,
                           static_cast<float>(g.blocksZ - 1) / 2.0f);
    const glm::vec2 off(static_cast<float>(i) - middle.x, static_cast<float>(j) - middle.y);
    const float centrality =
        1.0f - std::min(1.0f, glm::length(off / glm::max(middle, glm::vec2(1.0f))) / 1.2f);
    const int lowest = 2;
    const int highest = 4 + static_cast<int>(std::round(4.0f * centrality));

    // Two looks per block, so a street is varied but a block still reads as one.
    const int looks[2] = {dice.Between(0, CityTextures::kFacadeVariants - 1),
                          dice.Between(0, CityTextures::kFacadeVariants - 1)};
    const int roofVariant = dice.Between(1, 2);

    // Rows along the four sides; without room for a courtyard, two rows back to back.
    const float shorter = std::min(size.x, size.y);
    const bool courtyard = shorter >= 2.0f * 9.0f + 6.0f;
    const float depth =
        courtyard ? std::clamp(std::floor(shorter / 3.0f / kFront) * kFront, 9.0f, 2.0f * kFront)
                  : shorter / 2.0f;
    std::vector<Row> rows = {
        {{lot.min.x, lot.max.y}, {lot.max.x, lot.max.y}, {0, 1}, depth, true},   // north
        {{lot.min.x, lot.min.y}, {lot.max.x, lot.min.y}, {0, -1}, depth, true},  // south
    };
    if (courtyard) {
        rows.push_back({{lot.min.x, lot.min.y + depth},
                        {lot.min.x, lot.max.y - depth},
                        {-1, 0},
                        depth,
                        false});  // west
        rows.push_back({{lot.max.x, lot.min.y + depth},
                        {lot.max.x, lot.max.y - depth},
                        {1, 0},
                        depth,
                        false});  // east
    }
    plan.courtyard = courtyard ? Area{lot.min + glm::vec2(depth), lot.max - glm::vec2(depth)}
                               : Area{glm::vec2(0.0f), glm::vec2(0.0f)};

    uint32_t seed = static_cast<uint32_t>((i * 31 + j) * 64);
    for (const Row& row : rows) {
        const glm::vec2 along = glm::normalize(row.to - row.from);
        const float length = glm::distance(row.from, row.to);
        float at = 0.0f;
        bool lastWasGap = true;
        while (length - at > 0.5f) {
            float width = kFront * static_cast<float>(dice.Between(2, 4));
            const float left = length - at;
            // No sliver at the end of a row: the last plot takes what is left.
            if (left - width < kFront) {
                width = left;
            }
            const bool first = at < 0.01f;
            const bool last = width >= left - 0.01f;
            const bool corner = row.cornersAtEnds && (first || last);
            const float roll = dice.Unit();
            const float start = at;
            at += width;
            if (!corner && !lastWasGap && !last && roll < 0.1f) {
                lastWasGap = true;  // an alley into the courtyard
                continue;
            }
            lastWasGap = false;
            // Setbacks keep the back on the courtyard's line; other backs vary a little.
            const float setback = (!corner && roll > 0.82f) ? 2.0f : 0.0f;
            const float back = corner ? 0.0f : std::floor(dice.Unit() * 3.0f);
            const float near = setback;
            const float far = row.depth - back;
            const glm::vec2 inward = -row.outward;
            const glm::vec2 a = row.from + along * start + inward * near;
            const glm::vec2 b = row.from + along * (start + width) + inward * far;

            Building building;
            building.min = glm::min(a, b);
            building.max = glm::max(a, b);
            building.base = City::kCurb;
            building.variant = looks[dice.Next() % 2u];
            building.color = WallColor(dice.Between(0, static_cast<int>(std::size(kWalls)) - 1));
            building.roofVariant = roofVariant;
            building.seed = seed++;
            const float kind = dice.Unit();
            if (kind < 0.12f && !corner) {
                // A low old house squeezed in between, under a pitched roof.
                building.storeys = 1;
                building.shopFront = dice.Unit() < 0.5f;
                building.roof = BuildingBuilder::Roof::Pitched;
            } else {
                building.storeys = dice.Between(lowest, highest);
                if (kind > 0.93f && centrality > 0.3f) {
                    building.storeys += 5;  // an office tower
                }
                building.shopFront = true;
            }
            plan.buildings.push_back(building);
        }
    }
    return plan;
}
