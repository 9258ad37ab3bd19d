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

// The district block (i, j) lies in; outside every district, the whole grid as one.
GridLayout::District DistrictAround(const GridLayout& g, int i, int j) {
    const int d = g.DistrictOf(i, j);
    if (d >= 0) {
        return g.districts[static_cast<size_t>(d)];
    }
    GridLayout::District whole;
    whole.toI = g.blocksX - 1;
    whole.toJ = g.blocksZ - 1;
    return whole;
}

// Warehouses and stores: brick, grey and weathered paint.
const glm::vec4 kHarbourWalls[] = {
    {0.66f, 0.36f, 0.28f, 1.0f}, {0.55f, 0.3f, 0.25f, 1.0f}, {0.64f, 0.65f, 0.66f, 1.0f},
    {0.48f, 0.55f, 0.62f, 1.0f}, {0.76f, 0.62f, 0.4f, 1.0f}, {0.45f, 0.55f, 0.48f, 1.0f},
};
// Houses: pale plaster and paint.
const glm::vec4 kHouseWalls[] = {
    {0.96f, 0.92f, 0.82f, 1.0f}, {0.92f, 0.84f, 0.72f, 1.0f}, {0.86f, 0.9f, 0.94f, 1.0f},
    {0.94f, 0.86f, 0.84f, 1.0f}, {0.88f, 0.92f, 0.82f, 1.0f}, {0.98f, 0.96f, 0.9f, 1.0f},
};

template <size_t N>
glm::vec4 Pick(CityDice& dice, const glm::vec4 (&colors)[N]) {
    return colors[static_cast<size_t>(dice.Next() % N)];
}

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
    const GridLayout::District d = DistrictAround(g, i, j);
    const int w = d.toI - d.fromI + 1;
    const int h = d.toJ - d.fromJ + 1;
    const GridLayout::Look look = d.look;
    // The park near the district's middle, off its west edge (the plaza's): it is seen across
    // from every side.
    const bool parkHere =
        i == d.fromI + std::max(w > 1 ? 1 : 0, w / 2 - 1 + w % 2) && j == d.fromJ + h / 2;
    if (look == GridLayout::Look::Suburbs) {
        return parkHere ? Use::Park : Use::Buildings;
    }
    if (look != GridLayout::Look::Downtown) {
        return Use::Buildings;
    }
    if (parkHere) {
        return Use::Park;
    }
    if (i == d.fromI && j == d.fromJ + h / 2) {
        return Use::Plaza;
    }
    if (i == d.toI && j == d.fromJ) {
        return Use::CarPark;
    }
    return Use::Buildings;
}

glm::vec4 BlockPlanner::WallColor(int n) {
    return kWalls[static_cast<size_t>(std::abs(n)) % std::size(kWalls)];
}

BlockPlanner::Plan BlockPlanner::Buildings(const GridLayout& g, int i, int j,
                                           GridLayout::Look look) {
    switch (look) {
        case GridLayout::Look::Harbour:
            return Warehouses(g, i, j);
        case GridLayout::Look::Suburbs:
            return Houses(g, i, j);
        case GridLayout::Look::Downtown:
            break;
    }
    return Downtown(g, i, j);
}

BlockPlanner::Plan BlockPlanner::Downtown(const GridLayout& g, int i, int j) {
    const Area lot = Lot(g, i, j);
    const glm::vec2 size = lot.max - lot.min;
    CityDice dice(static_cast<uint32_t>(i * 131 + j * 17 + 7));
    Plan plan;

    // Taller towards the middle of the district.
    const GridLayout::District d = DistrictAround(g, i, j);
    const glm::vec2 middle(static_cast<float>(d.fromI + d.toI) / 2.0f,
                           static_cast<float>(d.fromJ + d.toJ) / 2.0f);
    const glm::vec2 reach(std::max(1.0f, static_cast<float>(d.toI - d.fromI) / 2.0f),
                          std::max(1.0f, static_cast<float>(d.toJ - d.fromJ) / 2.0f));
    const glm::vec2 off(static_cast<float>(i) - middle.x, static_cast<float>(j) - middle.y);
    const float centrality = 1.0f - std::min(1.0f, glm::length(off / reach) / 1.2f);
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

BlockPlanner::Plan BlockPlanner::Warehouses(const GridLayout& g, int i, int j) {
    const Area lot = Lot(g, i, j);
    const glm::vec2 size = lot.max - lot.min;
    CityDice dice(static_cast<uint32_t>(i * 173 + j * 29 + 11));
    Plan plan;
    // The rows run along the longer sides, deep enough for a hall; the yard between them takes
    // what is left, and two rows back to back fill a block too shallow for one.
    const bool alongX = size.x >= size.y;
    const float across = alongX ? size.y : size.x;
    const float length = alongX ? size.x : size.y;
    const bool yard = across >= 2.0f * 10.0f + 8.0f;
    const float depth = yard ? std::clamp(std::floor(across * 0.4f), 10.0f, 18.0f) : across / 2.0f;
    const auto point = [&](float u, float v) {
        return alongX ? glm::vec2(lot.min.x + u, lot.min.y + v)
                      : glm::vec2(lot.min.x + v, lot.min.y + u);
    };
    const int look = dice.Between(0, 1) == 0 ? 1 : 4;  // brick or plain windows
    uint32_t seed = static_cast<uint32_t>((i * 31 + j) * 64 + 7);
    for (const bool far : {false, true}) {
        float at = 0.0f;
        bool lastWasGap = true;
        while (length - at > 0.5f) {
            float width = kFront * static_cast<float>(dice.Between(4, 6));
            const float left = length - at;
            if (left - width < 2.0f * kFront) {
                width = left;
            }
            const float start = at;
            at += width;
            const bool last = width >= left - 0.01f;
            // Now and then a gate into the yard between two halls.
            if (yard && !lastWasGap && !last && dice.Unit() < 0.2f) {
                lastWasGap = true;
                continue;
            }
            lastWasGap = false;
            // The hall's back keeps to the yard's line; the smaller stores stand short of it.
            const float deep = depth - (dice.Unit() < 0.3f ? 3.0f : 0.0f);
            const float v0 = far ? across - deep : 0.0f;
            const glm::vec2 a = point(start, v0);
            const glm::vec2 b = point(start + width, v0 + deep);
            Building building;
            building.min = glm::min(a, b);
            building.max = glm::max(a, b);
            building.base = City::kCurb;
            building.variant = look;
            building.color = Pick(dice, kHarbourWalls);
            building.seed = seed++;
            building.shopFront = false;
            const float kind = dice.Unit();
            if (kind < 0.65f) {
                // A hall: one tall storey under a wide pitched roof.
                building.storeys = 1;
                building.roof = BuildingBuilder::Roof::Pitched;
                building.roofVariant = 2;
            } else if (kind < 0.9f) {
                // An old brick store, flat-roofed.
                building.storeys = dice.Between(2, 3);
                building.roof = BuildingBuilder::Roof::Flat;
            } else {
                // The shipping office with its counter on the street.
                building.storeys = 2;
                building.shopFront = true;
                building.roofVariant = 1;
                building.roof = BuildingBuilder::Roof::Pitched;
            }
            plan.buildings.push_back(building);
        }
    }
    plan.courtyard = yard ? Area{point(0.0f, depth), point(length, across - depth)}
                          : Area{glm::vec2(0.0f), glm::vec2(0.0f)};
    plan.courtyard = {glm::min(plan.courtyard.min, plan.courtyard.max),
                      glm::max(plan.courtyard.min, plan.courtyard.max)};
    return plan;
}

BlockPlanner::Plan BlockPlanner::Houses(const GridLayout& g, int i, int j) {
    const Area lot = Lot(g, i, j);
    const glm::vec2 size = lot.max - lot.min;
    CityDice dice(static_cast<uint32_t>(i * 97 + j * 41 + 3));
    Plan plan;
    // Each side's row of plots: a front garden, the house, a back garden; the corners belong to
    // the north and south rows.
    constexpr float kFrontGarden = 4.0f;
    constexpr float kHouseDepth = 8.0f;
    const float shorter = std::min(size.x, size.y);
    const float depth = std::min(shorter / 2.0f, kFrontGarden + kHouseDepth + 5.0f);
    std::vector<Row> rows = {
        {{lot.min.x, lot.max.y}, {lot.max.x, lot.max.y}, {0, 1}, depth, true},   // north
        {{lot.min.x, lot.min.y}, {lot.max.x, lot.min.y}, {0, -1}, depth, true},  // south
        {{lot.min.x, lot.min.y + depth}, {lot.min.x, lot.max.y - depth}, {-1, 0}, depth, false},
        {{lot.max.x, lot.min.y + depth}, {lot.max.x, lot.max.y - depth}, {1, 0}, depth, false},
    };
    // One look and one roof per block, as a builder would have put up a street of them.
    const int look = dice.Between(0, 2) * 2 + 1;  // 1, 3 or 5
    const int roof = dice.Between(1, 2);
    uint32_t seed = static_cast<uint32_t>((i * 31 + j) * 64 + 21);
    for (const Row& row : rows) {
        const float length = glm::distance(row.from, row.to);
        if (length < 9.0f) {
            continue;
        }
        const glm::vec2 along = (row.to - row.from) / length;
        const glm::vec2 inward = -row.outward;
        const int count = std::max(1, static_cast<int>(length / 13.0f));
        const float plotWidth = length / static_cast<float>(count);
        for (int k = 0; k < count; ++k) {
            const float start = plotWidth * static_cast<float>(k);
            Plan::Plot plot;
            const glm::vec2 a = row.from + along * start;
            const glm::vec2 b = row.from + along * (start + plotWidth) + inward * row.depth;
            plot.area = {glm::min(a, b), glm::max(a, b)};
            plot.outward = row.outward;
            plot.built = dice.Unit() > 0.1f;
            plan.plots.push_back(plot);
            if (!plot.built) {
                continue;
            }
            // The house keeps a side garden on either hand; a corner one stays off the side
            // street's gardens.
            const float width = std::min(plotWidth - 3.0f, dice.Between(8.0f, 10.5f));
            // A shallow block keeps the house and skimps on the front garden.
            const float houseDepth = std::min(kHouseDepth, row.depth - 2.0f);
            const float frontGarden = std::min(kFrontGarden, row.depth - houseDepth - 0.5f);
            const float middle = start + plotWidth / 2.0f + dice.Between(-0.8f, 0.8f);
            const glm::vec2 front = row.from + along * middle + inward * frontGarden;
            const glm::vec2 c = front - along * (width / 2.0f);
            const glm::vec2 e = front + along * (width / 2.0f) + inward * houseDepth;
            Building house;
            house.min = glm::min(c, e);
            house.max = glm::max(c, e);
            house.base = City::kCurb;
            house.storeys = dice.Unit() < 0.65f ? 1 : 2;
            house.shopFront = false;
            house.variant = look;
            house.color = Pick(dice, kHouseWalls);
            house.roof = BuildingBuilder::Roof::Pitched;
            house.roofVariant = roof;
            house.seed = seed++;
            plan.buildings.push_back(house);
        }
    }
    plan.courtyard = {lot.min + glm::vec2(depth), lot.max - glm::vec2(depth)};
    if (plan.courtyard.max.x - plan.courtyard.min.x < 0.5f ||
        plan.courtyard.max.y - plan.courtyard.min.y < 0.5f) {
        plan.courtyard = {glm::vec2(0.0f), glm::vec2(0.0f)};
    }
    return plan;
}
