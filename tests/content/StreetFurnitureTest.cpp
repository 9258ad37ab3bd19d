/*
 * Checks where street furniture may stand, first on the bare plan and then on the district as
 * built. The tests take their grids from Districts(), which reads the shipped city layout. Two of
 * them work on the items that StreetFurniture::Plan returns; the last builds the whole district in
 * the active scene and goes through the root's direct children by name. WhereItMustNotStand is the
 * shared judge: it answers with an empty string when a spot is allowed, or with the words that
 * complete the failure message.
 */
#include "content/StreetFurniture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/CityLayout.h"
#include "content/GridDistrict.h"
#include "content/GridNetwork.h"
#include "content/LevelCatalog.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"

using Kind = StreetFurniture::Kind;

namespace {

struct District {
    GridLayout grid;
    std::vector<glm::vec3> stops;
};

// The shipped district with its stops, and one with wide two-lane streets and the railway on
// another street, without stops.
std::vector<District> Districts() {
    CityLayout city;
    std::string error;
    // ASSERT_TRUE would not compile in a function that returns a value, so a failed load is
    // recorded here and the callers still get two districts.
    EXPECT_TRUE(city.Load(LevelCatalog::DefaultFolder(), error)) << error;
    District shipped{city.grid, {}};
    for (const CityLayout::Stop& stop : city.stops) {
        shipped.stops.push_back(stop.position);
    }
    District wide{city.grid, {}};
    wide.grid.lanesPerDirection = 2;
    wide.grid.streetWidth = 13.0f;
    wide.grid.railwayStreet = 2;
    return {shipped, wide};
}

// Measures to the segment, not to the endless line, by clamping the projection t to 0..1. With a =
// (0,0), b = (10,0) and p = (13,4), t is 1.3 clamped to 1, so the result is 5, taken from b. The
// 1e-6 floor prevents a division by zero when a equals b; t is then 0 and the result is the
// distance to a.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Everywhere a piece must not stand: on the carriageways, on the crossings, on the lines people
// walk (with room for a person), by the stops.
std::string WhereItMustNotStand(const District& d, const RoadNetwork& net, glm::vec3 p,
                                float reach) {
    for (const GridLayout::Area& road : d.grid.Carriageways()) {
        if (road.Contains(p, reach)) {
            return "on a road";
        }
    }
    for (const GridLayout::Area& crossing : d.grid.Crossings()) {
        if (crossing.Contains(p, reach + 1.0f)) {
            return "on a crossing";
        }
    }
    const glm::vec2 q{p.x, p.z};
    for (const RoadNetwork::Line& line : net.lines) {
        // A line counts as walked only when both of its ends admit pedestrians.
        if (!net.nodes[line.Start].AllowPedestrians || !net.nodes[line.End].AllowPedestrians) {
            continue;
        }
        const std::vector<glm::vec3> path = net.Path(line);
        // Written as k + 1 < size() because size() - 1 would wrap round to a huge number on an
        // empty path.
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            if (DistanceToSegment(q, {path[k].x, path[k].z}, {path[k + 1].x, path[k + 1].z}) <
                reach + 0.4f) {
                return "in the way of people walking";
            }
        }
    }
    for (const glm::vec3& stop : d.stops) {
        // Measured on the ground plane from the middle of the piece, without adding its reach. A
        // district with no stops skips this loop.
        if (glm::distance(q, glm::vec2(stop.x, stop.z)) < 9.0f) {
            return "by a stop";
        }
    }
    return {};
}

class StreetFurnitureTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }
};

}  // namespace

TEST_F(StreetFurnitureTest, NothingStandsOnARoadACrossingAPedestrianLineOrByAStop) {
    for (const District& d : Districts()) {
        const RoadNetwork net = GridNetwork::Build(d.grid);
        const std::vector<StreetFurniture::Item> items = StreetFurniture::Plan(d.grid, d.stops);
        // Collected afresh for each district, so both grids must have room for all six kinds.
        std::set<Kind> kinds;
        for (const StreetFurniture::Item& item : items) {
            kinds.insert(item.kind);
            const std::string fault =
                WhereItMustNotStand(d, net, item.position, StreetFurniture::Reach(item.kind));
            EXPECT_TRUE(fault.empty()) << static_cast<int>(item.kind) << " at " << item.position.x
                                       << "," << item.position.z << " stands " << fault;
        }
        EXPECT_EQ(kinds.size(), 6u) << "every kind of furniture somewhere";
    }
}

TEST_F(StreetFurnitureTest, LampsLightEveryKerbAtMostTheirSpacingApart) {
    const District d = Districts().front();
    // Planned without stops, so that no kerb has to leave a gap for one and the spacing can be
    // checked on its own.
    const std::vector<StreetFurniture::Item> items = StreetFurniture::Plan(d.grid, {});
    // The south kerb of block (1, 1): lamps along it, none further apart than the spacing.
    const float kerb = d.grid.Junction(1, 1).z + d.grid.Half();
    std::vector<float> xs;
    for (const StreetFurniture::Item& item : items) {
        if (item.kind == Kind::Lamp && std::abs(item.position.z - kerb) < 1.0f &&
            item.position.x > d.grid.Junction(1, 1).x &&
            item.position.x < d.grid.Junction(2, 1).x) {
            xs.push_back(item.position.x);
        }
    }
    // The spacing is taken between neighbours, so the lamps must be in order along x. With fewer
    // than two there would be no gap to check and the loop would pass without testing anything.
    std::sort(xs.begin(), xs.end());
    ASSERT_GE(xs.size(), 2u);
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        EXPECT_LE(xs[k + 1] - xs[k], StreetFurniture::kLampSpacing + 0.01f);
    }
}

// The whole district as the game builds it: its lamps light at night, nothing but buildings (and
// the pavements, walls and railway around them) stops the bus, and no piece of the parks, the
// plaza, the car park or the outskirts stands where traffic or people go.
TEST_F(StreetFurnitureTest, TheBuiltDistrictsLampsFurnitureAndColliders) {
    const District d = Districts().front();
    const RoadNetwork net = GridNetwork::Build(d.grid);
    engine::GameObject* root =
        GridDistrict::Build(engine::SceneManager::GetActiveScene(), d.grid, d.stops);
    // Pieces are recognised by exact name: one that is renamed or added in the district has to be
    // changed here too, or the checks below pass it by.
    const std::set<std::string> furniture = {"Street Lamp", "Street Tree", "Tree", "Bench",
                                             "Bin",         "Bollard",     "Sign"};
    int lamps = 0;
    int buildings = 0;
    for (int c = 0; c < root->transform().childCount(); ++c) {
        engine::GameObject& piece = root->transform().GetChild(c)->gameObject();
        SCOPED_TRACE(piece.name);
        const glm::vec3 p = piece.transform().position();
        if (piece.name == "Street Lamp") {
            ++lamps;
            ASSERT_EQ(piece.transform().childCount(), 1);
            engine::GameObject& glow = piece.transform().GetChild(0)->gameObject();
            EXPECT_EQ(glow.name, "Street Lamp Light");
            const auto* light = glow.GetComponent<engine::Light>();
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(light->type, engine::LightType::Point);
            // The light is there from the start but switched off when the district is built.
            EXPECT_FALSE(light->enabled());
            EXPECT_NEAR(light->range, 14.0f, 2.0f);
        }
        if (furniture.count(piece.name) > 0) {
            EXPECT_EQ(piece.GetComponent<engine::Collider>(), nullptr);
            // A built piece has only its name, not its Kind, so one small reach stands for them
            // all. With 0.15, the middle of a piece must keep at least 0.55 from a walking line.
            const std::string fault = WhereItMustNotStand(d, net, p, 0.15f);
            EXPECT_TRUE(fault.empty()) << "at " << p.x << "," << p.z << " stands " << fault;
        }
        if (piece.name == "Building") {
            ++buildings;
            const auto* box = piece.GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Its footprint keeps off the roads and the pavements round them.
            const glm::vec3 half = box->size / 2.0f;
            // The sign pairs give the four ground corners, taking the box as centred on the piece
            // and square to the axes.
            for (float sx : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f}) {
                    const glm::vec3 corner = p + glm::vec3(sx * half.x, 0.0f, sz * half.z);
                    for (const GridLayout::Area& road : d.grid.Carriageways()) {
                        EXPECT_FALSE(road.Contains(corner, d.grid.pavementWidth))
                            << corner.x << "," << corner.z;
                    }
                }
            }
        }
    }
    // The checks above run only on pieces that were found, so these minimums keep an empty
    // district from passing.
    EXPECT_GE(lamps, 100);
    EXPECT_GE(buildings, 100);
}
