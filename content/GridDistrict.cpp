/*
 * Turns a GridLayout into boxes, buildings and furniture under one root object in the scene. Build
 * makes a short-lived Builder, whose Run lays the ground, then roads, paint, pavements, blocks,
 * railway and depot, and ends with street furniture and the outskirts. The stages pass no results
 * to each other: they agree because they take their positions from the same layout. Flat pieces
 * are stacked by small lifts, with the road at 0.005, paint at 0.012 and the level crossing's deck
 * at 0.02, so a new piece needs a lift that fits between its neighbours.
 */
#include "content/GridDistrict.h"

#include <cmath>

#include "content/BlockGrounds.h"
#include "content/BlockPlanner.h"
#include "content/BuildingBuilder.h"
#include "content/City.h"
#include "content/CityMaterials.h"
#include "content/CityTextures.h"
#include "content/FurnitureKit.h"
#include "content/GridLayout.h"
#include "content/Outskirts.h"
#include "content/StreetFurniture.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

using Arm = GridLayout::Arm;

namespace {

const glm::vec4 kSteel{0.55f, 0.56f, 0.6f, 1.0f};
const glm::vec4 kSleeper{0.32f, 0.24f, 0.18f, 1.0f};
const glm::vec4 kYard{0.3f, 0.3f, 0.32f, 1.0f};
const glm::vec4 kWall{0.72f, 0.7f, 0.66f, 1.0f};
// Distance between the rails' centre lines in metres; Railway sets each rail half of it, about
// 0.72 m, to one side of the track's middle.
constexpr float kGauge = 1.435f;

// The district's textured surfaces: one material each for the whole run, so the batcher joins
// every piece of a kind in a block into one draw. Their textures carry the colours. Roads and
// their paint stay clear in snow, as the traffic keeps them.
City::Surface Textured(const char* name, std::shared_ptr<engine::Texture> texture, glm::vec2 repeat,
                       bool fromOrigin, bool snowFree) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetMainTexture(std::move(texture));
    material->snowFree = snowFree;
    return {material, repeat, fromOrigin};
}
const City::Surface& Asphalt() {
    // Built on the first call and kept until the program ends, so later calls hand out the same
    // material. A surface made afresh per call would give each piece its own material and leave
    // the batcher nothing to join.
    static const City::Surface surface =
        Textured("Asphalt", CityTextures::Asphalt(), CityTextures::kAsphaltTile, true, true);
    return surface;
}
const City::Surface& Paint() {
    static const City::Surface surface =
        Textured("Road Paint", CityTextures::Marking(), CityTextures::kMarkingTile, true, true);
    return surface;
}
const City::Surface& Paving() {
    static const City::Surface surface =
        Textured("Paving", CityTextures::Pavement(), CityTextures::kPavementTile, true, false);
    return surface;
}
// Laid from each piece's corner, so a stone's joints meet the kerb's ends.
const City::Surface& KerbStone() {
    static const City::Surface surface =
        Textured("Kerb", CityTextures::Kerb(), CityTextures::kKerbTile, false, false);
    return surface;
}
const City::Surface& Stones() {
    static const City::Surface surface =
        Textured("Ballast", CityTextures::Ballast(), CityTextures::kBallastTile, true, false);
    return surface;
}

// Holds the scene, layout and stops by reference, so they must outlive it. Run is meant to be
// called once: a second call would lay the whole district again under the same root.
class Builder {
public:
    Builder(engine::Scene& scene, const GridLayout& layout, const std::vector<glm::vec3>& stops)
        : scene_(scene),
          g_(layout),
          stops_(stops),
          root_(engine::GameObject::Create("GridDistrict", scene)) {}

    engine::GameObject* Run() {
        const glm::vec3 first = g_.Junction(0, 0);
        const GridLayout::Area yard = g_.Yard();
        // The ground reaches 40 m west of the first junction and 20 m past the yard's far wall,
        // and along Z it spans the track's full length, so the rails do not run out beyond it.
        City::Ground(root_, scene_, {first.x - 40.0f, g_.TrackMinZ()},
                     {yard.max.x + 20.0f, g_.TrackMaxZ()});
        Carriageways();
        Markings();
        Crossings();
        Pavements();
        // One set of materials for every building, ground and piece of furniture, so the batcher
        // joins each look of a block into one draw.
        CityMaterials materials;
        // The kit is made from the materials, so they are declared before it and destroyed after
        // it.
        const FurnitureKit kit(materials);
        Buildings(materials, kit);
        Railway();
        Depot(materials);
        // The plan is worked out from the layout and the stops, not from the boxes already laid. A
        // pavement moved by hand in Pavements would therefore not take its furniture along.
        StreetFurniture::Build(*root_, StreetFurniture::Plan(g_, stops_), kit);
        Outskirts(*root_, g_, kit, materials).Build(stops_);
        return root_;
    }

private:
    // `centre` is the middle of the box, so a piece standing on the ground needs half its height
    // as y.
    void Box(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color, bool solid) {
        City::Block(root_, scene_, name, centre, size, color, solid);
    }
    void Box(const char* name, glm::vec3 centre, glm::vec3 size, const City::Surface& surface,
             bool solid) {
        City::Block(root_, scene_, name, centre, size, surface, solid);
    }
    // A flat piece lying on the road `lift` above it, from corner `a` to corner `b`.
    void Flat(const char* name, glm::vec2 a, glm::vec2 b, float lift, glm::vec4 color) {
        // The corners may come in either order; sorting them keeps the size from going negative.
        // The box is 0.01 m thick and centred on `lift`, so a lift of 0.005 puts its underside at
        // 0 and its top at 0.01.
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        Box(name, {(lo.x + hi.x) / 2.0f, lift, (lo.y + hi.y) / 2.0f},
            {hi.x - lo.x, 0.01f, hi.y - lo.y}, color, false);
    }
    void Flat(const char* name, glm::vec2 a, glm::vec2 b, float lift,
              const City::Surface& surface) {
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        Box(name, {(lo.x + hi.x) / 2.0f, lift, (lo.y + hi.y) / 2.0f},
            {hi.x - lo.x, 0.01f, hi.y - lo.y}, surface, false);
    }
    // Lays one solid slab rising from the ground to City::kCurb between two corners in any order,
    // then rims it with kerb stones.
    void Kerbed(glm::vec2 a, glm::vec2 b) {
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        // Some callers pass a piece that can shrink to nothing, such as the east edge when the
        // depot street leaves from an end street. Dropping it here saves them the check and avoids
        // a sliver of a collider.
        if (hi.x - lo.x < 0.1f || hi.y - lo.y < 0.1f) {
            return;
        }
        const glm::vec2 mid = (lo + hi) / 2.0f;
        City::Block(root_, scene_, "Pavement", {mid.x, City::kCurb / 2.0f, mid.y},
                    {hi.x - lo.x, City::kCurb, hi.y - lo.y}, Paving(), KerbStone(), true);
        // The kerb stones' tops round the edge, a hair above the slabs and only drawn.
        constexpr float kStone = 0.3f;
        constexpr float kThin = 0.008f;
        // The two strips take 0.6 m and another 0.3 m leaves some paving between them, so a slab
        // narrower than 0.9 m goes without its rim.
        if (hi.x - lo.x < 3.0f * kStone || hi.y - lo.y < 3.0f * kStone) {
            return;
        }
        const float y = City::kCurb + kThin / 2.0f;
        for (float z : {lo.y + kStone / 2.0f, hi.y - kStone / 2.0f}) {
            Box("Kerb", {mid.x, y, z}, {hi.x - lo.x, kThin, kStone}, KerbStone(), false);
        }
        // Shorter by a stone's width at both ends, because the strips along X already fill the
        // corners and a second piece there would lie in the same plane.
        for (float x : {lo.x + kStone / 2.0f, hi.x - kStone / 2.0f}) {
            Box("Kerb", {x, y, mid.y}, {kStone, kThin, hi.y - lo.y - 2.0f * kStone}, KerbStone(),
                false);
        }
    }

    void Carriageways() {
        // The areas overlap at the junctions. They share one height and a texture laid from the
        // world's origin, so the overlapping parts show the same picture.
        for (const GridLayout::Area& area : g_.Carriageways()) {
            Flat("Road", area.min, area.max, 0.005f, Asphalt());
        }
    }

    // Dashes along a line from `from` to `to`, `offset` to the right of it.
    void Dashes(glm::vec3 from, glm::vec3 to, float offset) {
        // The two ends must differ, since the direction is divided by their distance. The boxes
        // are not turned, so the line has to run along X or Z, and `alongX` picks which side of
        // the dash is the long one.
        const float length = glm::distance(from, to);
        const glm::vec3 dir = (to - from) / length;
        const glm::vec3 side = GridLayout::RightOf(dir) * offset;
        const bool alongX = std::abs(dir.x) > 0.5f;
        // A 3 m dash, then a 5 m gap; a dash is laid only if it ends before the line does. A 20 m
        // line gets dashes starting at 0, 8 and 16 m, and a line of 3 m or less gets none.
        for (float d = 0.0f; d + 3.0f < length; d += 8.0f) {
            const glm::vec3 p = from + side + dir * (d + 1.5f);
            Box("Lane Marking", p + glm::vec3(0, 0.012f, 0),
                alongX ? glm::vec3(3.0f, 0.01f, 0.2f) : glm::vec3(0.2f, 0.01f, 3.0f), Paint(),
                false);
        }
    }

    // The markings of one street between two junctions (or a junction and the depot's pad).
    void StreetMarkings(glm::vec3 a, glm::vec3 b, float clearA, float clearB) {
        // `clearA` and `clearB` cut the line back from each end. Together they must stay below the
        // street's length, or `from` and `to` change places and the dashes run where they should
        // stop.
        const glm::vec3 dir = glm::normalize(b - a);
        const glm::vec3 from = a + dir * clearA;
        const glm::vec3 to = b - dir * clearB;
        Dashes(from, to, 0.0f);
        // Lane 0 lies next to the kerb, so a lane's offset plus half a lane is its border with the
        // lane outside it. With a 6 m half width and 3 m lanes, lane 1 is centred at 1.5 and the
        // line lies at 3. One lane per direction needs no such line and the loop does nothing.
        for (int lane = 1; lane < g_.lanesPerDirection; ++lane) {
            const float between = g_.LaneOffset(lane) + g_.LaneWidth() / 2.0f;
            Dashes(from, to, between);
            // Running the line backwards swaps its right-hand side, which puts the same offset on
            // the other half of the street.
            Dashes(to, from, between);
        }
    }

    void Markings() {
        // Clears the zebra crossing, which is as deep as the pavement is wide, by another 0.5 m.
        // The stop line is 0.4 m deep and centred here, so 0.3 m of road stays bare between the
        // two.
        const float clear = g_.Half() + g_.pavementWidth + 0.5f;
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                const glm::vec3 c = g_.Junction(i, j);
                // Each junction draws only the streets towards higher i and j, so a street between
                // two junctions is marked once and not from both ends.
                if (i < g_.blocksX) {
                    StreetMarkings(c, g_.Junction(i + 1, j), clear, clear);
                }
                if (j < g_.blocksZ) {
                    StreetMarkings(c, g_.Junction(i, j + 1), clear, clear);
                }
                // A stop line across the lanes coming in on every arm.
                for (Arm arm : GridLayout::kArms) {
                    if (!g_.HasArm(i, j, arm)) {
                        continue;
                    }
                    const glm::vec3 out = GridLayout::Direction(arm);
                    const glm::vec3 in = GridLayout::RightOf(-out);
                    // `in` points to the right of traffic driving towards the junction, so half of
                    // Half() along it is the middle of the incoming lanes. The line is 0.3 m
                    // shorter than that half and stays 0.15 m off both the centre line and the
                    // kerb.
                    const glm::vec3 p = c + out * clear + in * (g_.Half() / 2.0f);
                    const bool alongX = std::abs(out.x) > 0.5f;
                    Box("Stop Line", p + glm::vec3(0, 0.012f, 0),
                        alongX ? glm::vec3(0.4f, 0.01f, g_.Half() - 0.3f)
                               : glm::vec3(g_.Half() - 0.3f, 0.01f, 0.4f),
                        Paint(), false);
                }
            }
        }
        // The depot street: dashes up to the track and on from it to the pad.
        const glm::vec3 spur = g_.SpurJunction();
        const glm::vec3 track{g_.TrackX(), 0.0f, spur.z};
        const glm::vec3 pad = g_.PadCentre();
        // Both runs stop 4 m from the track's middle, clear of the deck, which reaches 2 m to each
        // side. The pad's edge lies kPadSetback past the track, so the second run is kPadSetback
        // less 4 m long.
        StreetMarkings(spur, track, clear, 4.0f);
        StreetMarkings(track, pad, 4.0f, g_.PadRadius());
    }

    // White bars along the traffic, side by side across the carriageway.
    void Crossings() {
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                for (Arm arm : GridLayout::kArms) {
                    if (!g_.HasArm(i, j, arm)) {
                        continue;
                    }
                    const GridLayout::Area area = g_.Crossing(i, j, arm);
                    const bool alongX = std::abs(GridLayout::Direction(arm).x) > 0.5f;
                    // An Area keeps the world's z in its y, so the width of a street along X is
                    // the y extent.
                    const float across = alongX ? area.max.y - area.min.y : area.max.x - area.min.x;
                    const float depth = g_.pavementWidth - 0.4f;
                    const glm::vec2 mid = (area.min + area.max) / 2.0f;
                    // One bar per whole metre, half of it gap. A 12 m street gets 12 bars centred
                    // from -5.5 to 5.5; at 12.5 m there are still 12, from -5.75 to 5.25, and the
                    // spare half metre is left at the far side.
                    const int bars = static_cast<int>(across / 1.0f);
                    for (int k = 0; k < bars; ++k) {
                        const float t = -across / 2.0f + 0.5f + static_cast<float>(k);
                        const glm::vec3 p = alongX ? glm::vec3(mid.x, 0.012f, mid.y + t)
                                                   : glm::vec3(mid.x + t, 0.012f, mid.y);
                        Box("Zebra", p,
                            alongX ? glm::vec3(depth, 0.01f, 0.5f) : glm::vec3(0.5f, 0.01f, depth),
                            Paint(), false);
                    }
                }
            }
        }
    }

    void Pavements() {
        const float h = g_.Half();
        const float p = g_.pavementWidth;
        for (int i = 0; i < g_.blocksX; ++i) {
            for (int j = 0; j < g_.blocksZ; ++j) {
                const glm::vec3 a = g_.Junction(i, j);
                const glm::vec3 b = g_.Junction(i + 1, j + 1);
                // `a` and `b` are junction centres, so half a street comes off each side to leave
                // the block itself.
                Kerbed({a.x + h, a.z + h}, {b.x - h, b.z - h});
            }
        }
        const glm::vec3 lo = g_.Junction(0, 0);
        const glm::vec3 hi = g_.Junction(g_.blocksX, g_.blocksZ);
        const glm::vec3 spur = g_.SpurJunction();
        // The outer ring. The south and north strips own the corners and the other sides fit
        // between them, so the pieces do not overlap. The east side is split to let the depot
        // street out; where spur.z equals lo.z or hi.z, one part has no length and Kerbed drops
        // it.
        Kerbed({lo.x - h - p, lo.z - h - p}, {hi.x + h + p, lo.z - h});  // south
        Kerbed({lo.x - h - p, hi.z + h}, {hi.x + h + p, hi.z + h + p});  // north
        Kerbed({lo.x - h - p, lo.z - h}, {lo.x - h, hi.z + h});          // west
        Kerbed({hi.x + h, lo.z - h}, {hi.x + h + p, spur.z - h});        // east, south of the
        Kerbed({hi.x + h, spur.z + h}, {hi.x + h + p, hi.z + h});        // depot street, north
        // Along the depot street, broken by the track.
        const float trackWest = g_.TrackX() - 3.0f;
        const float trackEast = g_.TrackX() + 3.0f;
        const float padWest = g_.PadCentre().x - g_.PadRadius();
        for (float side : {-1.0f, 1.0f}) {
            const float z0 = spur.z + side * h;
            const float z1 = spur.z + side * (h + p);
            Kerbed({hi.x + h + p, z0}, {trackWest, z1});
            Kerbed({trackEast, z0}, {padWest, z1});
        }
    }

    // Most blocks are built in their district's look, round a courtyard, a yard or gardens; the
    // plan makes a few a park, a plaza or a car park.
    void Buildings(CityMaterials& materials, const FurnitureKit& kit) {
        BlockGrounds grounds(*root_, kit, City::kCurb);
        for (int i = 0; i < g_.blocksX; ++i) {
            for (int j = 0; j < g_.blocksZ; ++j) {
                // Comes from the indices alone, so a block keeps its seed from run to run. The
                // factor 16 keeps seeds distinct while j stays below 16, and Load allows at most
                // 12 rows; block (2, 3) gets 36.
                const auto seed = static_cast<uint32_t>(i * 16 + j + 1);
                const GridLayout::Area inner = BlockPlanner::Inner(g_, i, j);
                switch (BlockPlanner::UseOf(g_, i, j, stops_)) {
                    case BlockPlanner::Use::Park:
                        grounds.Park(inner, seed);
                        break;
                    case BlockPlanner::Use::Plaza:
                        grounds.Plaza(inner, seed);
                        break;
                    case BlockPlanner::Use::CarPark:
                        // The way in faces the grid's inside, not the outer road.
                        grounds.CarPark(inner, seed,
                                        j + 1 < g_.blocksZ ? glm::vec2(0, 1) : glm::vec2(0, -1));
                        break;
                    case BlockPlanner::Use::Buildings: {
                        const GridLayout::Look look = g_.LookOf(i, j);
                        const BlockPlanner::Plan plan = BlockPlanner::Buildings(g_, i, j, look);
                        for (const BuildingBuilder::Building& building : plan.buildings) {
                            BuildingBuilder::Build(*root_, building, materials);
                        }
                        // Fills the space the plan's buildings leave free. A new Look needs its
                        // own case here, or the middle of its blocks stays empty.
                        switch (look) {
                            case GridLayout::Look::Downtown:
                                grounds.Courtyard(plan.courtyard, seed);
                                break;
                            case GridLayout::Look::Harbour:
                                grounds.Yard(plan.courtyard, seed);
                                break;
                            case GridLayout::Look::Suburbs:
                                grounds.Gardens(plan.plots, plan.courtyard, seed);
                                break;
                        }
                        break;
                    }
                }
            }
        }
    }

    // Ballast, sleepers and rails along Z, and the crossing's deck over the depot street (its
    // signals and barriers are the railway's).
    void Railway() {
        const float x = g_.TrackX();
        const float road = g_.SpurJunction().z;
        const float h = g_.Half();
        // Two stretches, broken where the depot street and its pavements cross. The layers stack
        // upwards: ballast to 0.1, sleepers from there to 0.16, and rails from 0.14, sunk slightly
        // into the sleepers.
        for (const auto& [z0, z1] : {std::pair{g_.TrackMinZ(), road - h - g_.pavementWidth},
                                     std::pair{road + h + g_.pavementWidth, g_.TrackMaxZ()}}) {
            Box("Ballast", {x, 0.05f, (z0 + z1) / 2.0f}, {3.6f, 0.1f, z1 - z0}, Stones(), false);
            for (float z = z0 + 1.0f; z < z1; z += 2.0f) {
                Box("Sleeper", {x, 0.13f, z}, {2.6f, 0.06f, 0.3f}, kSleeper, false);
            }
        }
        Flat("Level Crossing", {x - 2.0f, road - h - g_.pavementWidth},
             {x + 2.0f, road + h + g_.pavementWidth}, 0.02f, Asphalt());
        // Unlike the ballast, each rail is one piece over the whole track, including the street.
        for (float side : {-1.0f, 1.0f}) {
            Box("Rail", {x + side * kGauge / 2.0f, 0.2f, (g_.TrackMinZ() + g_.TrackMaxZ()) / 2.0f},
                {0.1f, 0.12f, g_.TrackMaxZ() - g_.TrackMinZ()}, kSteel, false);
        }
    }

    // The yard behind its walls with the gate opening (its barrier is the railway's) and a shed.
    void Depot(CityMaterials& materials) {
        const GridLayout::Area yard = g_.Yard();
        const glm::vec3 pad = g_.PadCentre();
        Flat("Yard", yard.min, yard.max, 0.005f, kYard);
        const float wallHeight = 2.5f;
        const float t = 0.4f;
        // A wall is given as a line, so one of its extents is 0; the max gives that side its
        // thickness, half to each side of the line. The walls are solid, unlike the yard's paint
        // and doors.
        auto wall = [&](glm::vec2 a, glm::vec2 b) {
            const glm::vec2 lo = glm::min(a, b);
            const glm::vec2 hi = glm::max(a, b);
            Box("Depot Wall", {(lo.x + hi.x) / 2.0f, wallHeight / 2.0f, (lo.y + hi.y) / 2.0f},
                {std::max(hi.x - lo.x, t), wallHeight, std::max(hi.y - lo.y, t)}, kWall, true);
        };
        const float gate = g_.gateWidth / 2.0f;
        wall({yard.min.x, yard.min.y}, {yard.max.x, yard.min.y});
        wall({yard.min.x, yard.max.y}, {yard.max.x, yard.max.y});
        wall({yard.max.x, yard.min.y}, {yard.max.x, yard.max.y});
        // The west side comes in two parts that leave the gate open, centred on the pad. Load
        // keeps the gate at least 4 m narrower than the yard, so each part is at least 2 m long.
        wall({yard.min.x, yard.min.y}, {yard.min.x, pad.z - gate});
        wall({yard.min.x, pad.z + gate}, {yard.min.x, yard.max.y});
        const glm::vec2 size = yard.max - yard.min;
        // The shed at the back under a pitched roof, its doors open to the yard, and the
        // office by the gate.
        BuildingBuilder::Building shed;
        // The shed scales with the yard: 40% of its length, ending 5% short of the back wall, and
        // 70% of its width, centred on the pad's z.
        shed.min = {yard.max.x - size.x * 0.45f, pad.z - size.y * 0.35f};
        shed.max = {yard.max.x - size.x * 0.05f, pad.z + size.y * 0.35f};
        shed.storeys = 1;
        shed.shopFront = false;
        shed.variant = 4;
        shed.color = kWall;
        shed.roof = BuildingBuilder::Roof::Pitched;
        shed.roofVariant = 2;
        BuildingBuilder::Build(*root_, shed, materials);
        const float doorWidth = 4.2f;
        for (int k = 0; k < 3; ++k) {
            // Door centres at 20%, 50% and 80% of the shed's width. In the narrowest yard Load
            // accepts, 20 m, the shed is 14 m wide and the centres are 4.2 m apart, so the doors
            // just touch; wider doors would overlap there.
            const float z =
                shed.min.y + (shed.max.y - shed.min.y) * (0.2f + 0.3f * static_cast<float>(k));
            // Set 0.03 m out from the wall and 0.08 m thick, so the door shows 0.07 m in front and
            // its back is hidden in the wall.
            Box("Shed Door", {shed.min.x - 0.03f, 2.4f, z}, {0.08f, 4.8f, doorWidth},
                glm::vec4(0.16f, 0.16f, 0.18f, 1.0f), false);
        }
        BuildingBuilder::Building office;
        // Fixed at 9 by 6 m and placed from the yard's corner, so unlike the shed it does not grow
        // with the yard.
        office.min = {yard.min.x + 4.0f, yard.max.y - 7.0f};
        office.max = {yard.min.x + 13.0f, yard.max.y - 1.0f};
        office.storeys = 1;
        office.shopFront = false;
        office.variant = 1;
        office.color = BlockPlanner::WallColor(1);
        office.seed = 5;
        BuildingBuilder::Build(*root_, office, materials);
        // Bays for the buses, marked on the yard.
        for (int k = 0; k < 4; ++k) {
            // Four lines at 20, 40, 60 and 80% of the yard's width bound three bays. They run from
            // 15 to 45% of its length and so end before the shed, which starts at 55%.
            const float z = yard.min.y + size.y * (0.2f + 0.2f * static_cast<float>(k));
            Box("Bay Line", {yard.min.x + size.x * 0.3f, 0.012f, z}, {size.x * 0.3f, 0.01f, 0.2f},
                City::kMarking, false);
        }
    }

    engine::Scene& scene_;
    const GridLayout& g_;
    const std::vector<glm::vec3>& stops_;
    // Parent of the pieces laid here; the Builder hands it to the caller and does not destroy it.
    engine::GameObject* root_;
};

}  // namespace

engine::GameObject* GridDistrict::Build(engine::Scene& scene, const GridLayout& layout,
                                        const std::vector<glm::vec3>& stops) {
    return Builder(scene, layout, stops).Run();
}
