/*
 * Checks how BlockPlanner fills the blocks of a city grid. The geometry test plans each block of
 * three grids in three looks and holds buildings, courtyard and plots to the lot's bounds. Two
 * more tests gather figures over whole grids, to show variety in the shipped city and a clear
 * difference between the looks. The last one asks UseOf() which blocks stay open, since a bus stop
 * at a block's kerb turns it back into a built one. The shipped layout is read from the level
 * folder, so changes to that data can move these results.
 */
#include "content/BlockPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/CityLayout.h"
#include "content/LevelCatalog.h"

using Use = BlockPlanner::Use;
using Look = GridLayout::Look;

namespace {

// Reads the files again on each call. A failed load is reported but does not stop the test, which
// then goes on with whatever the layout holds.
CityLayout Shipped() {
    CityLayout city;
    std::string error;
    EXPECT_TRUE(city.Load(LevelCatalog::DefaultFolder(), error)) << error;
    return city;
}

// The shipped grid, one with wide two-lane streets and long blocks, and one with blocks too
// shallow for a courtyard.
std::vector<GridLayout> Layouts() {
    // The variants start as copies of the shipped grid, so whatever is not overridden below stays
    // as shipped.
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

// The geometry test pairs each block with each of these, whatever look its own district has.
constexpr Look kLooks[] = {Look::Downtown, Look::Harbour, Look::Suburbs};

// `g` built in one look all over.
GridLayout AllIn(GridLayout g, Look look) {
    // The district's corners are block indices and both ends belong to it, hence the minus one: a
    // 6 by 5 grid is covered by 0,0 to 5,4. The grid comes in by value, so the caller's copy keeps
    // its districts.
    g.districts = {{"All", look, 0, 0, g.blocksX - 1, g.blocksZ - 1}};
    return g;
}

// Intersects the two boxes and asks for more than 0.01 of overlap along both axes, so buildings
// that share a wall pass. With one spanning x from 0 to 10 and its neighbour from 10 to 20, the
// overlap in x is 0 and they count as apart.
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
                for (const Look look : kLooks) {
                    const GridLayout::Area lot = BlockPlanner::Lot(g, i, j);
                    const GridLayout::Area inner = BlockPlanner::Inner(g, i, j);
                    const BlockPlanner::Plan plan = BlockPlanner::Buildings(g, i, j, look);
                    // An empty plan would let the loops below pass without checking anything, so
                    // it ends the test at once.
                    ASSERT_FALSE(plan.buildings.empty()) << i << "," << j;
                    for (size_t k = 0; k < plan.buildings.size(); ++k) {
                        const BuildingBuilder::Building& b = plan.buildings[k];
                        SCOPED_TRACE(testing::Message() << GridLayout::LookName(look) << " block "
                                                        << i << "," << j << " #" << k);
                        // The slack of 1e-3 takes up float rounding for walls that stand right on
                        // the lot's edge.
                        EXPECT_GE(b.min.x, lot.min.x - 1e-3f);
                        EXPECT_GE(b.min.y, lot.min.y - 1e-3f);
                        EXPECT_LE(b.max.x, lot.max.x + 1e-3f);
                        EXPECT_LE(b.max.y, lot.max.y + 1e-3f);
                        // The lot itself keeps a forecourt behind the pavement.
                        EXPECT_GT(b.min.x, inner.min.x);
                        EXPECT_LT(b.max.y, inner.max.y);
                        // Size() is the footprint, so neither side of a building may shrink to a
                        // sliver when the lot is divided up.
                        EXPECT_GE(b.Size().x, 5.0f);
                        EXPECT_GE(b.Size().y, 5.0f);
                        EXPECT_GE(b.storeys, 1);
                        // Starting at k + 1 looks at each pair once and never compares a building
                        // with itself.
                        for (size_t l = k + 1; l < plan.buildings.size(); ++l) {
                            EXPECT_FALSE(Overlap(b, plan.buildings[l])) << "and #" << l;
                        }
                    }
                    // The courtyard is what the buildings leave.
                    for (const BuildingBuilder::Building& b : plan.buildings) {
                        const glm::vec2 lo = glm::max(b.min, plan.courtyard.min);
                        const glm::vec2 hi = glm::min(b.max, plan.courtyard.max);
                        // The same slack as in Overlap(). A courtyard without any extent, as a
                        // shallow block may have, cannot overlap anything and passes.
                        EXPECT_FALSE(hi.x - lo.x > 0.01f && hi.y - lo.y > 0.01f);
                    }
                    // A house stands inside its plot, and the plots stay in the lot.
                    for (const BlockPlanner::Plan::Plot& plot : plan.plots) {
                        EXPECT_GE(plot.area.min.x, lot.min.x - 1e-3f);
                        EXPECT_GE(plot.area.min.y, lot.min.y - 1e-3f);
                        EXPECT_LE(plot.area.max.x, lot.max.x + 1e-3f);
                        EXPECT_LE(plot.area.max.y, lot.max.y + 1e-3f);
                    }
                    for (const BuildingBuilder::Building& b : plan.buildings) {
                        // Plans without plots have nothing to compare the buildings with.
                        if (plan.plots.empty()) {
                            break;
                        }
                        // Only used to say where the house stands if the check fails.
                        const glm::vec2 mid = (b.min + b.max) / 2.0f;
                        EXPECT_TRUE(std::any_of(plan.plots.begin(), plan.plots.end(),
                                                [&](const auto& p) {
                                                    // The plot that holds the house must also be marked
                                                    // as built, so a house on a plot left empty fails
                                                    // even when it fits.
                                                    return p.built &&
                                                           b.min.x >= p.area.min.x - 1e-3f &&
                                                           b.max.x <= p.area.max.x + 1e-3f &&
                                                           b.min.y >= p.area.min.y - 1e-3f &&
                                                           b.max.y <= p.area.max.y + 1e-3f;
                                                }))
                            << "a house at " << mid.x << "," << mid.y << " outside every plot";
                    }
                }
            }
        }
    }
}

// Takes the looks from the districts as shipped and calls Buildings() for each block without
// asking UseOf(), so blocks that would stay open in the game are counted as built ones too.
TEST(BlockPlanner, TheDistrictIsVariedInHeightAndRoofs) {
    const GridLayout g = Shipped().grid;
    std::set<int> storeys;
    std::set<BuildingBuilder::Roof> roofs;
    size_t downtownBuildings = 0;
    int downtownBlocks = 0;
    for (int i = 0; i < g.blocksX; ++i) {
        for (int j = 0; j < g.blocksZ; ++j) {
            const Look look = g.LookOf(i, j);
            downtownBlocks += look == Look::Downtown ? 1 : 0;
            for (const BuildingBuilder::Building& b :
                 BlockPlanner::Buildings(g, i, j, look).buildings) {
                storeys.insert(b.storeys);
                roofs.insert(b.roof);
                downtownBuildings += look == Look::Downtown ? 1 : 0;
            }
        }
    }
    EXPECT_GE(storeys.size(), 5u);
    EXPECT_EQ(roofs.size(), 2u);
    // Downtown: far more than the four boxes a block used to be.
    ASSERT_GT(downtownBlocks, 0);
    // This is an average: single downtown blocks may hold fewer than eight buildings as long as
    // the district as a whole makes up for it.
    EXPECT_GE(downtownBuildings, static_cast<size_t>(downtownBlocks * 8));
}

// What sets the looks apart, each measured over a whole grid built in it.
TEST(BlockPlanner, EachLookBuildsItsOwnKindOfStreet) {
    // The floats are sums while the grid is walked and become averages per building afterwards, so
    // shops and pitched end up as shares from 0 to 1. The tallest building and the number of plots
    // are never divided.
    struct Measure {
        float storeys = 0.0f, footprint = 0.0f, frontage = 0.0f, shops = 0.0f, pitched = 0.0f;
        int tallest = 0;
        size_t plots = 0;
    };
    std::map<Look, Measure> m;
    for (const Look look : kLooks) {
        const GridLayout g = AllIn(Shipped().grid, look);
        // A reference into a std::map stays valid while the other looks are added.
        Measure& into = m[look];
        size_t count = 0;
        for (int i = 0; i < g.blocksX; ++i) {
            for (int j = 0; j < g.blocksZ; ++j) {
                const BlockPlanner::Plan plan = BlockPlanner::Buildings(g, i, j, look);
                into.plots += plan.plots.size();
                for (const BuildingBuilder::Building& b : plan.buildings) {
                    into.storeys += static_cast<float>(b.storeys);
                    into.footprint += b.Size().x * b.Size().y;
                    // The longer side stands for the frontage, whichever way the building faces.
                    into.frontage += std::max(b.Size().x, b.Size().y);
                    into.shops += b.shopFront ? 1.0f : 0.0f;
                    into.pitched += b.roof == BuildingBuilder::Roof::Pitched ? 1.0f : 0.0f;
                    into.tallest = std::max(into.tallest, b.storeys);
                    ++count;
                }
            }
        }
        // Guards the divisions below against a look that builds nothing.
        ASSERT_GT(count, 0u);
        const float n = static_cast<float>(count);
        into.storeys /= n;
        into.footprint /= n;
        into.frontage /= n;
        into.shops /= n;
        into.pitched /= n;
    }
    const Measure& town = m[Look::Downtown];
    const Measure& harbour = m[Look::Harbour];
    const Measure& suburbs = m[Look::Suburbs];
    // Downtown: shops under several storeys of flats and offices, a tower here and there.
    EXPECT_GT(town.storeys, 3.0f);
    EXPECT_GE(town.tallest, 8);
    EXPECT_GT(town.shops, 0.8f);
    // The harbour: low, wide halls, nearly all without shops.
    EXPECT_LE(harbour.tallest, 3);
    EXPECT_GT(harbour.frontage, 1.4f * town.frontage);
    EXPECT_GT(harbour.footprint, town.footprint);
    EXPECT_LT(harbour.shops, 0.2f);
    EXPECT_GT(harbour.pitched, 0.5f);
    // The suburbs: small pitched-roof houses in plots of their own, no shops.
    EXPECT_LE(suburbs.tallest, 2);
    // An average of exactly 1 leaves no house with another roof, just as 0 shops below leaves no
    // exception.
    EXPECT_FLOAT_EQ(suburbs.pitched, 1.0f);
    EXPECT_FLOAT_EQ(suburbs.shops, 0.0f);
    EXPECT_LT(suburbs.footprint, 120.0f);
    EXPECT_GT(suburbs.plots, 0u);
    EXPECT_EQ(town.plots + harbour.plots, 0u);
}

TEST(BlockPlanner, OpenBlocksGiveWayToStopsAtTheirKerbs) {
    const GridLayout g = Shipped().grid;
    // Downtown's park, near the district's middle.
    const glm::vec3 parkSouth = (g.Junction(2, 2) + g.Junction(3, 2)) / 2.0f;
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
        EXPECT_EQ(BlockPlanner::UseOf(g, 2, 2, c.stops), c.park) << c.what;
    }
    // The shipped stops leave the open blocks where the plan puts them: downtown's park, plaza
    // and car park, the suburbs' park; the harbour has none.
    std::vector<glm::vec3> stops;
    // Binding to a member of the returned layout keeps the whole temporary alive until the loop
    // ends. An accessor that returned a reference would not.
    for (const CityLayout::Stop& stop : Shipped().stops) {
        stops.push_back(stop.position);
    }
    std::map<std::pair<int, int>, Use> open;
    for (int i = 0; i < g.blocksX; ++i) {
        for (int j = 0; j < g.blocksZ; ++j) {
            // Blocks with buildings are left out, so comparing the maps catches an open block too
            // many as well as one missing or of the wrong kind.
            if (const Use use = BlockPlanner::UseOf(g, i, j, stops); use != Use::Buildings) {
                open[{i, j}] = use;
            }
        }
    }
    const std::map<std::pair<int, int>, Use> expected = {
        {{2, 2}, Use::Park}, {{0, 2}, Use::Plaza}, {{4, 1}, Use::CarPark}, {{2, 4}, Use::Park}};
    EXPECT_EQ(open, expected);
}
