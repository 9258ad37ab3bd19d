#include "content/BlockPlanner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/CityLayout.h"
#include "content/LevelCatalog.h"

using Use = BlockPlanner::Use;

namespace {

CityLayout Shipped() {
    CityLayout city;
    std::string error;
    EXPECT_TRUE(city.Load(LevelCatalog::DefaultFolder(), error)) << error;
    return city;
}

// The shipped grid, one with wide two-lane streets and long blocks, and one with blocks too
// shallow for a courtyard.
std::vector<GridLayout> Layouts() {
    const GridLayout shipped = Shipped().grid;
    GridLayout wide = shipped;
    wide.lanesPerDirection = 2;
    wide.streetWidth = 13.0f;
    wide.blockLength = 110.0f;
    wide.blocksX = 6;
    wide.blocksZ = 5;
    GridLayout shallow = shipped;
    shallow.blockDepth = 40.0f;
    return {shipped, wide, shallow};
}

bool Overlap(const BuildingBuilder::Building& a, const BuildingBuilder::Building& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max, b.max);
    return hi.x - lo.x > 0.01f && hi.y - lo.y > 0.01f;
}

}  // namespace

TEST(BlockPlanner, BuildingsStayInsideTheirLotClearOfThePavementAndOfEachOther) {
    for (const GridLayout& g : Layouts()) {
        for (int i = 0; i < g.blocksX; ++i) {
            for (int j = 0; j < g.blocksZ; ++j) {
                const GridLayout::Area lot = BlockPlanner::Lot(g, i, j);
                const GridLayout::Area inner = BlockPlanner::Inner(g, i, j);
                const BlockPlanner::Plan plan = BlockPlanner::Buildings(g, i, j);
                ASSERT_FALSE(plan.buildings.empty()) << i << "," << j;
                for (size_t k = 0; k < plan.buildings.size(); ++k) {
                    const BuildingBuilder::Building& b = plan.buildings[k];
                    SCOPED_TRACE(testing::Message() << "block " << i << "," << j << " #" << k);
                    EXPECT_GE(b.min.x, lot.min.x - 1e-3f);
                    EXPECT_GE(b.min.y, lot.min.y - 1e-3f);
                    EXPECT_LE(b.max.x, lot.max.x + 1e-3f);
                    EXPECT_LE(b.max.y, lot.max.y + 1e-3f);
                    // The lot itself keeps a forecourt behind the pavement.
                    EXPECT_GT(b.min.x, inner.min.x);
                    EXPECT_LT(b.max.y, inner.max.y);
                    EXPECT_GE(b.Size().x, 5.0f);
                    EXPECT_GE(b.Size().y, 5.0f);
                    EXPECT_GE(b.storeys, 1);
                    for (size_t l = k + 1; l < plan.buildings.size(); ++l) {
                        EXPECT_FALSE(Overlap(b, plan.buildings[l])) << "and #" << l;
                    }
                }
                // The courtyard is what the buildings leave.
                for (const BuildingBuilder::Building& b : plan.buildings) {
                    const glm::vec2 lo = glm::max(b.min, plan.courtyard.min);
                    const glm::vec2 hi = glm::min(b.max, plan.courtyard.max);
                    EXPECT_FALSE(hi.x - lo.x > 0.01f && hi.y - lo.y > 0.01f);
                }
            }
        }
    }
}

TEST(BlockPlanner, TheDistrictIsVariedInHeightAndRoofs) {
    const GridLayout g = Shipped().grid;
    std::set<int> storeys;
    std::set<BuildingBuilder::Roof> roofs;
    size_t buildings = 0;
    for (int i = 0; i < g.blocksX; ++i) {
        for (int j = 0; j < g.blocksZ; ++j) {
            for (const BuildingBuilder::Building& b : BlockPlanner::Buildings(g, i, j).buildings) {
                storeys.insert(b.storeys);
                roofs.insert(b.roof);
                ++buildings;
            }
        }
    }
    EXPECT_GE(storeys.size(), 5u);
    EXPECT_EQ(roofs.size(), 2u);
    // Far more than the four boxes a block used to be.
    EXPECT_GE(buildings, static_cast<size_t>(g.blocksX * g.blocksZ * 8));
}

TEST(BlockPlanner, OpenBlocksGiveWayToStopsAtTheirKerbs) {
    const GridLayout g = Shipped().grid;
    const glm::vec3 parkSouth = (g.Junction(1, 1) + g.Junction(2, 1)) / 2.0f;
    const struct {
        const char* what;
        std::vector<glm::vec3> stops;
        Use park;
    } cases[] = {
        {"no stops", {}, Use::Park},
        // The westbound kerb lane of the street south of the park runs along the park's kerb.
        {"a stop at its kerb", {parkSouth + glm::vec3(0, 0, g.LaneOffset(0))}, Use::Buildings},
        // The eastbound one keeps to the far side, along the block across the street.
        {"a stop across the street", {parkSouth - glm::vec3(0, 0, g.LaneOffset(0))}, Use::Park},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockPlanner::UseOf(g, 1, 1, c.stops), c.park) << c.what;
    }
    // The shipped stops leave the open blocks where the plan puts them, and the block with a stop
    // at its kerb built up.
    std::vector<glm::vec3> stops;
    for (const CityLayout::Stop& stop : Shipped().stops) {
        stops.push_back(stop.position);
    }
    EXPECT_EQ(BlockPlanner::UseOf(g, 1, 1, stops), Use::Park);
    EXPECT_EQ(BlockPlanner::UseOf(g, 0, 1, stops), Use::Plaza);
    EXPECT_EQ(BlockPlanner::UseOf(g, 3, 0, stops), Use::CarPark);
    EXPECT_EQ(BlockPlanner::UseOf(g, 2, 2, stops), Use::Buildings);
}
