/*
 * Lays out the open ground of city blocks: parks, squares, car parks, courtyards, container yards
 * and house gardens. Each layout is worked out in plan points, whose second component runs along
 * z, and its surfaces and fixed props are gathered into one ModelMesh that becomes a single piece
 * under the parent. Lamps and trees follow as pieces of their own. Chance decisions come from dice
 * seeded by the caller, so adding, removing or reordering a draw changes what the later draws
 * decide.
 */
#include "content/BlockGrounds.h"

#include <algorithm>
#include <cmath>

#include "content/CityDice.h"
#include "content/CityMaterials.h"
#include "content/FurnitureKit.h"
#include "content/ModelMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace {

using Area = GridLayout::Area;

const glm::vec4 kGrass{0.36f, 0.58f, 0.28f, 1.0f};
const glm::vec4 kGravel{0.8f, 0.74f, 0.62f, 1.0f};
const glm::vec4 kStone{0.78f, 0.76f, 0.7f, 1.0f};
const glm::vec4 kTarmac{0.28f, 0.28f, 0.3f, 1.0f};
const glm::vec4 kLine{0.92f, 0.92f, 0.88f, 1.0f};
const glm::vec4 kWater{0.26f, 0.44f, 0.6f, 1.0f};
const glm::vec4 kPlanter{0.55f, 0.5f, 0.45f, 1.0f};
const glm::vec4 kSoil{0.3f, 0.22f, 0.16f, 1.0f};
const glm::vec4 kBooth{0.9f, 0.88f, 0.82f, 1.0f};
const glm::vec4 kCrate{0.62f, 0.48f, 0.3f, 1.0f};
const glm::vec4 kRail{0.4f, 0.4f, 0.42f, 1.0f};
const glm::vec4 kGardenLawn{0.4f, 0.62f, 0.3f, 1.0f};
const glm::vec4 kShed{0.5f, 0.38f, 0.26f, 1.0f};
// The stalls in Plaza pick from these with a remainder of 4, so the count here and that number
// must change together.
const glm::vec4 kCanopies[] = {{0.85f, 0.25f, 0.2f, 1.0f},
                               {0.2f, 0.45f, 0.75f, 1.0f},
                               {0.95f, 0.75f, 0.2f, 1.0f},
                               {0.3f, 0.6f, 0.35f, 1.0f}};

glm::vec2 Mid(const Area& a) {
    return (a.min + a.max) / 2.0f;
}
glm::vec2 Size(const Area& a) {
    return a.max - a.min;
}

}  // namespace

// The tree is modelled round its own origin and the piece carries the position. The ground models
// work the other way round: their vertices are already placed and their piece sits at zero.
void BlockGrounds::Tree(glm::vec2 p, float size, int kind, int leaf, float crownBase) {
    ModelMesh model;
    FurnitureKit::Tree(model, glm::vec3(0.0f), size, kind, leaf, crownBase);
    kit_.Piece(parent_, "Tree", At(p), 0.0f, model);
}

// Everything is measured from the centre of the area, so the paths, the round place and the hedge
// openings line up whatever its size.
void BlockGrounds::Park(const Area& area, uint32_t seed) {
    CityDice dice(seed);
    const auto& m = kit_.Materials();
    const glm::vec4 lawn = CityMaterials::Tint(*m[FurnitureKit::kLawn], kGrass);
    const glm::vec4 gravel =
        CityMaterials::Tint(*m[FurnitureKit::kPaving], kGravel, CityMaterials::kPathTint);
    const glm::vec2 c = Mid(area);
    const glm::vec2 size = Size(area);
    const float path = 3.0f;
    const float plazaRadius = 6.5f;

    ModelMesh ground;
    // The layers are stacked by small height steps, with the lawn lowest, then the paths, then the
    // round place, so that overlapping surfaces do not flicker against each other.
    FurnitureKit::Patch(ground, At(c), size, lawn, FurnitureKit::kLawn);
    // Two paths crossing at a round place with the fountain.
    FurnitureKit::Patch(ground, At(c), {size.x, path}, gravel, FurnitureKit::kPaving, 0.02f);
    FurnitureKit::Patch(ground, At(c), {path, size.y}, gravel, FurnitureKit::kPaving, 0.02f);
    // A unit cylinder scaled to a disc 0.02 thick. Centred at 0.03 its top is at 0.04, where the
    // fountain stands, and it covers the square where the two paths overlap at the same height.
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 32), At(c, 0.03f), kGravel,
                 FurnitureKit::kPlain, glm::vec3(0.0f), {plazaRadius, 0.02f, plazaRadius});
    FurnitureKit::Fountain(ground, At(c, 0.04f), 3.2f);
    // A pond in one quarter, in a stone rim.
    const glm::vec2 pondAt = c + glm::vec2(size.x * 0.25f, -size.y * 0.24f);
    // Half-axes of an ellipse, growing with the park up to a limit. A park 40 by 40 gets 7.2 by 6.
    const glm::vec2 pond{std::min(size.x * 0.18f, 8.0f), std::min(size.y * 0.16f, 6.0f)};
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 28), At(pondAt, 0.05f), kStone,
                 FurnitureKit::kPlain, glm::vec3(0.0f), {pond.x + 0.5f, 0.1f, pond.y + 0.5f});
    // The water's top is at 0.12 and the rim's at 0.10, so the water shows over the wider disc
    // beneath it and only the outer half metre of stone remains visible.
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 28), At(pondAt, 0.07f), kWater,
                 FurnitureKit::kPlain, glm::vec3(0.0f), {pond.x, 0.1f, pond.y});
    // Hedges round the edge, open where the paths come in.
    const float gap = path / 2.0f + 1.0f;
    // Four edges with two hedges each: `side` picks the edge and `half` the piece on either side
    // of the opening.
    for (float side : {-1.0f, 1.0f}) {
        for (float half : {-1.0f, 1.0f}) {
            // With a 40 m side the gap is 2.5 and the piece 16.9 long, running from 2.5 to 19.4 m
            // off the centre line, which leaves a 5 m opening. Both sides of the park must exceed
            // 6.2 m for these lengths to stay positive.
            const float lx = size.x / 2.0f - gap - 0.6f;
            const float lz = size.y / 2.0f - gap - 0.6f;
            FurnitureKit::Hedge(
                ground, At({c.x + half * (gap + lx / 2.0f), c.y + side * (size.y / 2.0f - 0.6f)}),
                {lx, 0.9f, 0.8f});
            FurnitureKit::Hedge(
                ground, At({c.x + side * (size.x / 2.0f - 0.6f), c.y + half * (gap + lz / 2.0f)}),
                {0.8f, 0.9f, lz});
        }
    }
    // Benches along the paths, facing them, with a bin now and then.
    for (float side : {-1.0f, 1.0f}) {
        // Fractions of the way from the centre to the edge. The benches keep to one side of each
        // path, and the lamps further down take the other. Only the outer bench on the path along
        // x gets a bin.
        for (float d : {0.45f, 0.75f}) {
            const float x = c.x + side * size.x / 2.0f * d;
            const float z = c.y + side * size.y / 2.0f * d;
            FurnitureKit::Bench(ground, At({x, c.y + path / 2.0f + 0.9f}), 180.0f);
            FurnitureKit::Bench(ground, At({c.x - path / 2.0f - 0.9f, z}), 90.0f);
            if (d > 0.5f) {
                FurnitureKit::Bin(ground, At({x + 1.6f, c.y + path / 2.0f + 0.8f}));
            }
        }
    }
    // Benches on the diagonals of the round place, between the mouths of the paths. A yaw of zero
    // faces +z, so adding 180 to the angle of the position turns each one to the fountain.
    for (int k = 0; k < 4; ++k) {
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(k));
        FurnitureKit::Bench(ground,
                            At(c + glm::vec2(std::sin(a), std::cos(a)) * (plazaRadius - 1.0f)),
                            glm::degrees(a) + 180.0f);
    }
    kit_.Piece(parent_, "Park Ground", glm::vec3(0.0f), 0.0f, ground);

    // Lamps by the paths, their arms over them.
    for (float side : {-1.0f, 1.0f}) {
        kit_.Lamp(parent_, At({c.x + side * size.x * 0.3f, c.y - path / 2.0f - 0.5f}), 0.0f);
        kit_.Lamp(parent_, At({c.x + path / 2.0f + 0.5f, c.y + side * size.y * 0.3f}), -90.0f);
    }
    // Trees over the lawns, clear of the paths, the round place and the pond.
    const float spacing = 6.5f;
    // The step of 6.5 with a shift of up to 1.5 either way keeps neighbours in the grid at least
    // 3.5 m apart, and the margins keep the trunks inside the edge hedges.
    for (float x = area.min.x + 3.5f; x < area.max.x - 3.0f; x += spacing) {
        for (float z = area.min.y + 3.5f; z < area.max.y - 3.0f; z += spacing) {
            const glm::vec2 p{x + dice.Between(-1.5f, 1.5f), z + dice.Between(-1.5f, 1.5f)};
            const glm::vec2 d = glm::abs(p - c);
            const glm::vec2 pd = (p - pondAt) / (pond + glm::vec2(3.0f));
            // A spot must be 4.5 m from both path centre lines, 9.5 m from the middle and outside
            // the pond's ellipse widened by 3 m. The roll comes last and is made only for spots
            // that pass, so changing a clearance also reshuffles the trees after it. Three in ten
            // of the remaining spots stay bare.
            if (d.x < path / 2.0f + 3.0f || d.y < path / 2.0f + 3.0f ||
                glm::length(p - c) < plazaRadius + 3.0f || glm::dot(pd, pd) < 1.0f ||
                dice.Unit() < 0.3f) {
                continue;
            }
            Tree(p, dice.Between(0.9f, 1.4f), dice.Between(0, 2), dice.Between(0, 7), 2.2f);
        }
    }
}

void BlockGrounds::Plaza(const Area& area, uint32_t seed) {
    CityDice dice(seed);
    const auto& m = kit_.Materials();
    const glm::vec2 c = Mid(area);
    const glm::vec2 size = Size(area);
    ModelMesh ground;
    FurnitureKit::Patch(
        ground, At(c), size,
        CityMaterials::Tint(*m[FurnitureKit::kPaving], kStone, CityMaterials::kSquareTint),
        FurnitureKit::kPaving);
    // A ring of darker stone round the statue.
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 32), At(c, 0.02f),
                 {0.62f, 0.6f, 0.56f, 1.0f}, FurnitureKit::kPlain, glm::vec3(0.0f),
                 {5.5f, 0.02f, 5.5f});
    FurnitureKit::Statue(ground, At(c, 0.03f), 90.0f);
    // Benches round the statue, facing it.
    for (int k = 0; k < 6; ++k) {
        // Six benches 60 degrees apart, 7 m out and so just beyond the 5.5 m disc.
        const float a = glm::radians(30.0f + 60.0f * static_cast<float>(k));
        FurnitureKit::Bench(ground, At(c + glm::vec2(std::sin(a), std::cos(a)) * 7.0f),
                            glm::degrees(a) + 180.0f);
    }
    // Market stalls in two rows on the west half, under striped canopies.
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 p{c.x - size.x * 0.14f - static_cast<float>(k) * 4.5f,
                              c.y + (row == 0 ? -1.0f : 1.0f) * size.y * 0.16f};
            // Drops stalls that would crowd the west edge, before any dice are rolled for them. In
            // a square 50 m wide the stalls fall 7, 11.5, 16 and 20.5 m west of the centre; the
            // limit is 19, so the fourth is left out.
            if (p.x - 2.0f < area.min.x + 4.0f) {
                continue;
            }
            const glm::vec4 canopy = kCanopies[static_cast<size_t>(dice.Next() % 4u)];
            ground.Box(At(p, 0.45f), {3.0f, 0.9f, 1.6f}, {0.6f, 0.45f, 0.3f, 1.0f});
            for (float sx : {-1.4f, 1.4f}) {
                for (float sz : {-0.9f, 0.9f}) {
                    ground.Box(At(p + glm::vec2(sx, sz), 1.2f), {0.08f, 2.4f, 0.08f},
                               {0.3f, 0.3f, 0.3f, 1.0f});
                }
            }
            // Two slabs tilted opposite ways. Tilted by 12 degrees, each still covers about 1.08 m
            // along z, and their centres are 1 m apart, so no slit opens between them.
            for (float sz : {-0.5f, 0.5f}) {
                ground.Box(At(p + glm::vec2(0.0f, sz), 2.45f), {3.3f, 0.08f, 1.1f},
                           sz < 0.0f ? canopy : glm::vec4(0.95f, 0.94f, 0.9f, 1.0f),
                           FurnitureKit::kPlain, {sz < 0.0f ? 12.0f : -12.0f, 0.0f, 0.0f});
            }
            // The goods reach 1 cm down into the 0.9 m counter, so no gap shows under them. Their
            // colour is borrowed from the car palette.
            ground.Box(At(p, 0.95f), {2.6f, 0.12f, 1.2f},
                       FurnitureKit::CarColor(static_cast<int>(dice.Next() % 6u)));
        }
    }
    // Trees in raised planters at the corners of the square.
    std::vector<glm::vec2> planters;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            planters.push_back(c + glm::vec2(sx * size.x * 0.36f, sz * size.y * 0.33f));
        }
    }
    // A fifth planter at the middle of the west side, on the line between the two rows of stalls.
    planters.push_back(c + glm::vec2(-size.x * 0.36f, 0.0f));
    for (const glm::vec2& p : planters) {
        ground.Box(At(p, 0.3f), {2.4f, 0.6f, 2.4f}, kPlanter);
        // The soil starts exactly at the planter's top and rises 2 cm above it, which keeps the
        // two faces apart.
        ground.Box(At(p, 0.61f), {2.1f, 0.02f, 2.1f}, kSoil);
        // The bench stands on the -z side with its back to the planter.
        FurnitureKit::Bench(ground, At(p + glm::vec2(0.0f, -1.8f)), 180.0f);
    }
    kit_.Piece(parent_, "Plaza Ground", glm::vec3(0.0f), 0.0f, ground);
    // The same list places planters and trees, so each trunk comes up through the middle of its
    // box. It starts at ground level, inside the planter.
    for (const glm::vec2& p : planters) {
        Tree(p, dice.Between(1.0f, 1.25f), 0, dice.Between(0, 7), 2.8f);
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            kit_.Lamp(parent_, At(c + glm::vec2(sx * 9.5f, sz * 9.5f)), sx > 0.0f ? -90.0f : 90.0f);
        }
    }
}

// `entrance` must equal one of the four unit directions tested below, since the comparison is
// exact; with any other value the hedge closes all round and there is no gate, booth, sign or
// barrier.
void BlockGrounds::CarPark(const Area& area, uint32_t seed, glm::vec2 entrance) {
    CityDice dice(seed);
    const glm::vec2 c = Mid(area);
    const glm::vec2 size = Size(area);
    ModelMesh ground;
    // The tarmac stops 0.8 m inside the area, just under the inner face of the hedge, which spans
    // 0.1 to 0.9 m.
    FurnitureKit::Patch(ground, At(c), size - glm::vec2(1.6f), kTarmac, FurnitureKit::kPlain);
    // Rows of bays across the shorter side's length, in pairs back to back with aisles between.
    const bool alongX = size.x >= size.y;
    const float length = alongX ? size.x : size.y;
    const float across = alongX ? size.y : size.x;
    const float bay = 2.6f;
    const float deep = 5.0f;
    const float aisle = 6.5f;
    // Maps a position along the longer side and across the shorter one to a plan point, so the
    // rows are laid out once for both orientations.
    const auto point = [&](float u, float v) {
        return alongX ? glm::vec2(c.x + u, c.y + v) : glm::vec2(c.x + v, c.y + u);
    };
    // Row fronts (their aisle side), from one edge across: row, aisle, row row, aisle, row.
    std::vector<std::pair<float, float>> rows;  // (back line, direction to the aisle)
    float v = -across / 2.0f + 1.6f;
    // Each turn adds two rows facing one aisle, and the next turn starts on the same back line.
    // With 40 m across, the back lines are -18.4, -1.9, -1.9 and 14.6. Less than 19.7 m across
    // leaves no room for any row.
    while (v + 2.0f * deep + aisle <= across / 2.0f - 1.6f) {
        rows.push_back({v, 1.0f});
        v += deep + aisle + deep;
        rows.push_back({v, -1.0f});
    }
    // Rounds down and keeps at least 3 m free at each end of the rows for turning. A length of 60
    // gives 20 bays, starting at -26.
    const int bays = static_cast<int>((length - 6.0f) / bay);
    const float u0 = -static_cast<float>(bays) * bay / 2.0f;
    std::vector<std::pair<glm::vec2, float>> cars;
    for (const auto& [back, towards] : rows) {
        // There is one more line than there are bays, so the last turn paints a line but parks no
        // car.
        for (int k = 0; k <= bays; ++k) {
            const float u = u0 + static_cast<float>(k) * bay;
            const glm::vec2 p = point(u, back + towards * deep / 2.0f);
            ground.Box(At(p, 0.025f),
                       alongX ? glm::vec3(0.12f, 0.01f, deep) : glm::vec3(deep, 0.01f, 0.12f),
                       kLine);
            if (k < bays && dice.Unit() < 0.62f) {
                // Nose in or backed in, whichever the driver did.
                const float yaw = (alongX ? 0.0f : 90.0f) + (towards > 0.0f ? 180.0f : 0.0f) +
                                  (dice.Unit() < 0.3f ? 180.0f : 0.0f);
                // Shifted 0.1 m towards the aisle from the bay's middle, to stand clear of the
                // line at its back.
                cars.push_back({point(u + bay / 2.0f, back + towards * (deep / 2.0f + 0.1f)), yaw});
            }
        }
        // Half the line's width off the back line, so the lines of two rows that meet there lie
        // side by side instead of overlapping.
        const glm::vec2 end = point(0.0f, back + towards * 0.06f);
        ground.Box(At(end, 0.025f),
                   alongX ? glm::vec3(static_cast<float>(bays) * bay, 0.01f, 0.12f)
                          : glm::vec3(0.12f, 0.01f, static_cast<float>(bays) * bay),
                   kLine);
    }
    // Colours are rolled after all bays are settled, so they have no effect on which bays are
    // taken.
    for (const auto& [p, yaw] : cars) {
        FurnitureKit::Car(ground, At(p, 0.02f), yaw, static_cast<int>(dice.Next() % 6u));
    }
    // A hedge round it, with the gate and its booth on the entrance side.
    const float gate = 7.0f;
    for (const glm::vec2 side :
         {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        // True for an edge at either end of x, whose hedge therefore runs along z.
        const bool x = side.x != 0.0f;
        const float run = x ? size.y - 1.6f : size.x - 1.6f;
        const glm::vec2 at = c + side * ((x ? size.x : size.y) / 2.0f - 0.5f);
        if (side == entrance) {
            // For a run of 38.4 each piece is 15.7 long and centred 11.35 from the gate's middle,
            // so it covers 3.5 to 19.2 and leaves the 7 m open.
            const float piece = (run - gate) / 2.0f;
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec2 off = x ? glm::vec2(0.0f, s * (gate + piece) / 2.0f)
                                        : glm::vec2(s * (gate + piece) / 2.0f, 0.0f);
                FurnitureKit::Hedge(
                    ground, At(at + off),
                    x ? glm::vec3(0.8f, 1.0f, piece) : glm::vec3(piece, 1.0f, 0.8f));
            }
            const glm::vec2 across2 = x ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
            const glm::vec2 booth = at - side * 2.0f + across2 * (gate / 2.0f + 1.5f);
            // The booth is centred 5 m along from the gate's middle, half a metre clear of the
            // opening, and 2 m inside the hedge line.
            ground.Box(At(booth, 1.2f), {2.0f, 2.4f, 2.0f}, kBooth);
            ground.Box(At(booth, 2.5f), {2.4f, 0.2f, 2.4f}, {0.3f, 0.3f, 0.32f, 1.0f});
            // Cars leaving give way to the street.
            const glm::vec2 sign = at - side * 1.6f - across2 * (gate / 2.0f + 0.5f);
            // The angle is that of the inward direction, towards the drivers coming out; for the
            // side (1, 0) it is -90. The post stands across the gate from the booth.
            FurnitureKit::SignPost(ground, At(sign), glm::degrees(std::atan2(-side.x, -side.y)),
                                   FurnitureKit::Sign::GiveWay);
            // The barrier's arm across the way in, lowered.
            const glm::vec2 arm = at - side * 0.8f;
            // The arm is 0.6 m shorter than the gate, leaving 0.3 m at either end.
            ground.Box(
                At(arm, 1.0f),
                x ? glm::vec3(0.12f, 0.12f, gate - 0.6f) : glm::vec3(gate - 0.6f, 0.12f, 0.12f),
                {0.9f, 0.2f, 0.15f, 1.0f});
        } else {
            FurnitureKit::Hedge(ground, At(at),
                                x ? glm::vec3(0.8f, 1.0f, run) : glm::vec3(run, 1.0f, 0.8f));
        }
    }
    kit_.Piece(parent_, "Car Park Ground", glm::vec3(0.0f), 0.0f, ground);
    // Lamps on the line where two rows meet back to back, between the cars' noses.
    const float lampLine = rows.size() >= 2 ? rows[1].first : -across / 2.0f + 1.0f;
    // With 40 m across, the second row's back line is -1.9, which the third row shares. With a
    // single pair of rows it is the back of the second row, and with no rows the lamps stand 1 m
    // in from one edge.
    for (float s : {-1.0f, 1.0f}) {
        kit_.Lamp(parent_, At(point(s * length * 0.25f, lampLine)), alongX ? 0.0f : 90.0f);
    }
    // The corner trees are 2.2 m in from the edges, while the bays end at least 3 m short along
    // the length, so no trunk stands in a parked car.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            Tree(c + glm::vec2(sx * (size.x / 2.0f - 2.2f), sz * (size.y / 2.0f - 2.2f)), 1.0f, 0,
                 dice.Between(0, 7), 2.6f);
        }
    }
}

// A sunken layout in miniature: grass, one path down the longer side, a bench and up to two trees.
void BlockGrounds::Courtyard(const Area& area, uint32_t seed) {
    const glm::vec2 size = Size(area);
    // Under 4 m either way nothing is built at all; the grass is inset by 1 m on each side and
    // would be a mere strip.
    if (size.x < 4.0f || size.y < 4.0f) {
        return;
    }
    CityDice dice(seed);
    const glm::vec2 c = Mid(area);
    ModelMesh ground;
    // Plain colours: a courtyard is only glimpsed, and a textured one would cost two more draws
    // in every block.
    FurnitureKit::Patch(ground, At(c), size - glm::vec2(2.0f), kGrass, FurnitureKit::kPlain);
    const bool alongX = size.x >= size.y;
    FurnitureKit::Patch(ground, At(c),
                        alongX ? glm::vec2(size.x - 2.0f, 1.6f) : glm::vec2(1.6f, size.y - 2.0f),
                        kGravel, FurnitureKit::kPlain, 0.02f);
    // The bench is beside the path and turned to it; the trees further down take the opposite
    // side.
    FurnitureKit::Bench(ground, At(c + (alongX ? glm::vec2(0.0f, 1.6f) : glm::vec2(1.6f, 0.0f))),
                        alongX ? 180.0f : -90.0f);
    kit_.Piece(parent_, "Courtyard", glm::vec3(0.0f), 0.0f, ground);
    const float reach = (alongX ? size.x : size.y) / 2.0f;
    for (float s : {-1.0f, 1.0f}) {
        // A courtyard shorter than 12 m gets only the tree at the negative end, because `s` runs
        // from -1 to 1.
        if (reach < 6.0f && s > 0.0f) {
            break;
        }
        // With a reach of 10 the trees stand 5.5 m either side of the middle.
        const float d = s * reach * 0.55f;
        const glm::vec2 off = alongX ? glm::vec2(d, -2.2f) : glm::vec2(-2.2f, d);
        Tree(c + off, dice.Between(0.8f, 1.1f), dice.Unit() < 0.5f ? 0 : 2, dice.Between(0, 7),
             2.4f);
    }
}

void BlockGrounds::Yard(const Area& area, uint32_t seed) {
    const glm::vec2 size = Size(area);
    // A yard under 6 m in either direction is left empty, without even its tarmac.
    if (size.x < 6.0f || size.y < 6.0f) {
        return;
    }
    CityDice dice(seed);
    const glm::vec2 c = Mid(area);
    ModelMesh ground;
    FurnitureKit::Patch(ground, At(c), size - glm::vec2(0.6f), kTarmac, FurnitureKit::kPlain);
    // Containers lie along the yard in stacks of one to three, with room to drive between.
    const bool alongX = size.x >= size.y;
    const float length = alongX ? size.x : size.y;
    const float across = alongX ? size.y : size.x;
    const glm::vec2 along = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1);
    const glm::vec2 side = alongX ? glm::vec2(0, 1) : glm::vec2(1, 0);
    constexpr float kLong = 6.1f;
    constexpr float kWide = 2.44f;
    constexpr float kHigh = 2.6f;
    // Counts the lanes that would fit and takes half, leaving the rest of the width for driving
    // and for the crates. With 30 m across, 26 / 2.84 gives 9, halved to 4. A narrow yard still
    // gets one lane.
    const int lanes = std::max(1, static_cast<int>((across - 4.0f) / (kWide + 0.4f)) / 2);
    for (int lane = 0; lane < lanes; ++lane) {
        const float v =
            -across / 2.0f + 2.0f + kWide / 2.0f + static_cast<float>(lane) * (kWide + 0.3f);
        // Stacks stay 3 m from both ends with half a metre between them. A yard 30 m long has
        // places at -8.95, -2.35 and 4.25.
        for (float u = -length / 2.0f + 3.0f + kLong / 2.0f;
             u + kLong / 2.0f < length / 2.0f - 3.0f; u += kLong + 0.5f) {
            if (dice.Unit() < 0.25f) {
                continue;  // a gap, where a stack has gone to a ship
            }
            const int high = dice.Between(1, 3);
            for (int k = 0; k < high; ++k) {
                const glm::vec2 p = c + along * u + side * v;
                const glm::vec3 box =
                    alongX ? glm::vec3(kLong, kHigh, kWide) : glm::vec3(kWide, kHigh, kLong);
                // Centres rise by one container height, at 1.3, 3.9 and 6.5. Taking 2 cm off each
                // size leaves a thin seam, so touching faces do not coincide.
                ground.Box(At(p, kHigh * (static_cast<float>(k) + 0.5f)), box - glm::vec3(0.02f),
                           FurnitureKit::ContainerColor(dice.Next()));
            }
        }
    }
    // Crates on pallets along the far side, and the rails of a yard crane across the middle.
    const float far = across / 2.0f - 1.6f;
    // This strip is 1.6 m in from the edge opposite the first container lane. Two places in five
    // stay empty.
    for (float u = -length / 2.0f + 3.0f; u < length / 2.0f - 3.0f; u += 3.5f) {
        if (dice.Unit() < 0.4f) {
            continue;
        }
        const glm::vec2 p = c + along * u + side * far;
        ground.Box(At(p, 0.08f), {1.3f, 0.16f, 1.3f}, {0.5f, 0.4f, 0.28f, 1.0f});
        // The pallet's top is at 0.16, and half the crate's height is added to rest it there.
        ground.Box(At(p, 0.16f + 0.55f), {1.1f, 1.1f, 1.1f}, kCrate);
    }
    // One rail lies along each long side, 0.8 m in from the edge, and rests on the ground.
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec2 p = c + side * (s * (across / 2.0f - 0.8f));
        ground.Box(At(p, 0.03f),
                   alongX ? glm::vec3(length - 2.0f, 0.06f, 0.18f)
                          : glm::vec3(0.18f, 0.06f, length - 2.0f),
                   kRail);
    }
    kit_.Piece(parent_, "Yard", glm::vec3(0.0f), 0.0f, ground);
    // Both lamps stand on the crates' side of the yard and are turned inwards.
    for (float s : {-1.0f, 1.0f}) {
        kit_.Lamp(parent_, At(c + along * (s * length * 0.3f) + side * (across / 2.0f - 0.5f)),
                  alongX ? 180.0f : -90.0f);
    }
}

// All the plots share one ground mesh, so a row of gardens costs one piece plus its trees.
void BlockGrounds::Gardens(const std::vector<BlockPlanner::Plan::Plot>& plots, const Area& middle,
                           uint32_t seed) {
    CityDice dice(seed);
    const auto& m = kit_.Materials();
    const glm::vec4 lawn = CityMaterials::Tint(*m[FurnitureKit::kLawn], kGardenLawn);
    ModelMesh ground;
    std::vector<std::pair<glm::vec2, float>> trees;  // where, and how big
    // The middle is optional: if either side is 1 m or less it gets neither a lawn nor a tree.
    if (Size(middle).x > 1.0f && Size(middle).y > 1.0f) {
        FurnitureKit::Patch(ground, At(Mid(middle)), Size(middle), lawn, FurnitureKit::kLawn);
        trees.push_back({Mid(middle), dice.Between(1.0f, 1.4f)});
    }
    for (const BlockPlanner::Plan::Plot& plot : plots) {
        const glm::vec2 c = Mid(plot.area);
        const glm::vec2 size = Size(plot.area);
        FurnitureKit::Patch(ground, At(c), size, lawn, FurnitureKit::kLawn);
        const glm::vec2 out = plot.outward;
        // Swapping the components gives the direction along the front, which holds only while
        // `outward` is a unit vector on one axis. For (0, -1) and a plot of 10 by 20, `along` is
        // (1, 0), the width 10 and the depth 20.
        const glm::vec2 along{std::abs(out.y), std::abs(out.x)};
        const float width = glm::dot(size, along);
        const float deep = glm::dot(size, glm::abs(out));
        const glm::vec2 front = c + out * (deep / 2.0f - 0.4f);
        // The front hedge with a gap for the path, and the path up to the door.
        const float gap = 1.4f;
        const float piece = (width - gap) / 2.0f - 0.3f;
        // A plot 10 m wide gets two pieces of 4 m, each from 0.7 to 4.7 m off the middle. Plots of
        // 3 m or less go without a front hedge.
        if (piece > 0.5f) {
            for (float s : {-1.0f, 1.0f}) {
                const glm::vec2 at = front + along * (s * (gap + piece) / 2.0f);
                // Taking absolute values turns the two directions into box sizes, whichever way
                // the plot faces.
                const glm::vec2 box = glm::abs(along * piece + out * 0.6f);
                FurnitureKit::Hedge(ground, At(at), {box.x, 0.9f, box.y});
            }
        }
        if (plot.built) {
            const glm::vec2 path = c + out * (deep / 2.0f - 2.2f);
            // The path runs from 0.3 to 4.1 m behind the front edge and is 1.2 m wide, so it
            // passes through the 1.4 m gap in the hedge.
            FurnitureKit::Patch(ground, At(path), glm::abs(along * 1.2f + out * 3.8f), kGravel,
                                FurnitureKit::kPlain, 0.02f);
        }
        // A low hedge down one side, between this garden and the next.
        const glm::vec2 edge = c + along * (width / 2.0f - 0.3f) - out * 0.6f;
        // Runs from 1.6 m behind the front to 0.4 m short of the back. Each plot plants only its
        // `along` side, so neighbours in a row do not double the hedge.
        const glm::vec2 hedge = glm::abs(along * 0.5f + out * (deep - 2.0f));
        FurnitureKit::Hedge(ground, At(edge), {hedge.x, 0.7f, hedge.y});
        // Behind the house: a tree, now and then a shed.
        const glm::vec2 back = c - out * (deep / 2.0f - 2.2f);
        // Trees are only noted here and planted once the ground piece is done, as each becomes its
        // own piece.
        trees.push_back(
            {back + along * dice.Between(-width * 0.3f, width * 0.3f), dice.Between(0.8f, 1.2f)});
        // A plot without a house gets a second tree near its middle in place of a possible shed.
        if (!plot.built) {
            trees.push_back({c + along * dice.Between(-2.0f, 2.0f), dice.Between(1.0f, 1.4f)});
        } else if (dice.Unit() < 0.35f) {
            // The shed is set off towards the side with the hedge, level with the back tree.
            const glm::vec2 shed = back + along * (width * 0.32f);
            ground.Box(At(shed, 1.0f), {1.8f, 2.0f, 1.8f}, kShed);
            ground.Box(At(shed, 2.05f), {2.1f, 0.12f, 2.1f}, {0.3f, 0.3f, 0.32f, 1.0f});
        }
    }
    kit_.Piece(parent_, "Gardens", glm::vec3(0.0f), 0.0f, ground);
    for (const auto& [p, size] : trees) {
        // Bigger trees carry their crowns higher: a size of 1.2 starts the crown at 3.2.
        Tree(p, size, dice.Between(0, 2), dice.Between(0, 7), 2.0f + size);
    }
}
