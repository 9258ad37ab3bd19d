/*
 * Dresses the land around the street grid with waterfronts, houses, woods and a park, all placed
 * by arithmetic from the grid's corners and by dice with fixed seeds. Build drives everything: it
 * stores the stops, plans the waterfront, builds quays and water, then lays rows, woods and park.
 * The later steps consult that stored state through NearStop and ByTheWater, and the grid through
 * KeptFree, so the plan has to exist before the first house or tree. Two-dimensional points hold
 * world x and z, so their y is a z on the ground.
 */
#include "content/Outskirts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/BlockPlanner.h"
#include "content/BuildingBuilder.h"
#include "content/City.h"
#include "content/CityDice.h"
#include "content/CityMaterials.h"
#include "content/FurnitureKit.h"
#include "content/ModelMesh.h"
#include "content/SceneParts.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace {

using Area = GridLayout::Area;

const glm::vec4 kGravel{0.8f, 0.74f, 0.62f, 1.0f};
const glm::vec4 kStone{0.78f, 0.76f, 0.7f, 1.0f};
const glm::vec4 kWater{0.26f, 0.44f, 0.6f, 1.0f};
const glm::vec4 kIron{0.2f, 0.24f, 0.24f, 1.0f};
const glm::vec4 kQuayDeck{0.58f, 0.56f, 0.52f, 1.0f};
const glm::vec4 kWhiteTrim{0.92f, 0.92f, 0.9f, 1.0f};
const glm::vec4 kCrane{0.86f, 0.52f, 0.12f, 1.0f};
const glm::vec4 kHulls[] = {{0.2f, 0.26f, 0.4f, 1.0f},
                            {0.62f, 0.16f, 0.14f, 1.0f},
                            {0.2f, 0.36f, 0.28f, 1.0f},
                            {0.16f, 0.16f, 0.18f, 1.0f}};

// How deep the band of houses and woods round the grid is.
constexpr float kBand = 48.0f;
// From the pavement's outer edge to a house's front.
constexpr float kFrontGarden = 6.0f;
constexpr float kHouseDepth = 8.0f;
// The length of pavement one house, square or empty plot takes up in a row.
constexpr float kPlot = 14.0f;

// The angle is measured from +z towards +x: (0, 1) gives 0 degrees and (1, 0) gives 90.
float YawOf(glm::vec2 d) {
    return glm::degrees(std::atan2(d.x, d.y));
}

}  // namespace

// The track is a strip without ends, 4 plus the margin to either side: with the margin of 6 used
// for woods, a tree stays at least 10 from the track's line at any z. The other three are
// rectangles: the depot street with its pavements from the spur junction to the pad's centre, the
// square around the pad, and the yard.
bool Outskirts::KeptFree(glm::vec2 p, float margin) const {
    const float h = g_.Half() + g_.pavementWidth;
    const glm::vec3 spur = g_.SpurJunction();
    const Area yard = g_.Yard();
    const glm::vec3 pad = g_.PadCentre();
    const float r = g_.PadRadius();
    const Area street{{spur.x, spur.z - h}, {pad.x, spur.z + h}};
    const Area padArea{{pad.x - r, pad.z - r}, {pad.x + r, pad.z + r}};
    const Area yardArea = yard;
    const glm::vec3 q{p.x, 0.0f, p.y};
    return std::abs(p.x - g_.TrackX()) < 4.0f + margin || street.Contains(q, margin) ||
           padArea.Contains(q, margin) || yardArea.Contains(q, margin);
}

// Reads the plan made by PlanWaterfront; while that is empty the answer is false everywhere.
bool Outskirts::ByTheWater(glm::vec2 p, float margin) const {
    const glm::vec3 q{p.x, 0.0f, p.y};
    return std::any_of(waterfront_.begin(), waterfront_.end(), [&](const Waterfront& w) {
        return w.quay.Contains(q, margin) || w.water.Contains(q, margin);
    });
}

// Finds harbour blocks in the first and last rows and gives each its own quay and water. The two
// rectangles share the quay's outer line but may differ in length: x0 and x1 bound the quay, w0
// and w1 the water. Clearing first lets the plan be made again without doubling it.
void Outskirts::PlanWaterfront() {
    waterfront_.clear();
    const float edge = g_.Half() + g_.pavementWidth;
    const float west = g_.Junction(0, 0).x - edge;
    const float east = g_.Junction(g_.blocksX, 0).x + edge;
    // The water stops short of the track, which runs on past the grid's corners.
    const float eastmost = g_.TrackX() - 8.0f;
    for (const int j : {0, g_.blocksZ - 1}) {
        const bool south = j == 0;
        const float kerb = south ? g_.Junction(0, 0).z - edge : g_.Junction(0, g_.blocksZ).z + edge;
        // South is towards smaller z, so this sign turns the depths below into distances away from
        // the grid on either side.
        const float out = south ? -1.0f : 1.0f;
        for (int i = 0; i < g_.blocksX; ++i) {
            if (g_.LookOf(i, j) != GridLayout::Look::Harbour) {
                continue;
            }
            // A quay runs on past the grid's corners; between blocks it meets the next one.
            float x0 = g_.Junction(i, 0).x;
            float x1 = g_.Junction(i + 1, 0).x;
            float w0 = x0;
            float w1 = x1;
            // West of the grid the quay goes on by its own depth of 9, while the water fills the
            // whole 48 of the band.
            if (i == 0) {
                x0 = west - kQuayDepth;
                w0 = west - kBand;
            }
            if (i == g_.blocksX - 1) {
                // Whichever limit comes first: the quay must not run into the track when the
                // railway lies close to the grid.
                x1 = std::min(east + kQuayDepth, eastmost);
                w1 = eastmost;
            }
            const float z0 = kerb;
            const float z1 = kerb + out * kQuayDepth;
            // Both depths count from the kerb, so the water itself is 160 - 9 = 151 deep.
            const float z2 = kerb + out * kWaterDepth;
            Waterfront w;
            // On the south side the outer line has the smaller z, so the ends are sorted to keep
            // min below max. A kerb at -100 gives a quay from -109 to -100 and water from -260 to
            // -109.
            w.quay = {{x0, std::min(z0, z1)}, {x1, std::max(z0, z1)}};
            w.water = {{w0, std::min(z1, z2)}, {w1, std::max(z1, z2)}};
            w.outward = {0.0f, out};
            waterfront_.push_back(w);
        }
    }
}

// Measured on the ground plane, ignoring the stop's height; with no stops it is false.
bool Outskirts::NearStop(glm::vec2 p, float reach) const {
    return std::any_of(stops_.begin(), stops_.end(), [&](const glm::vec3& s) {
        return glm::distance(glm::vec2(s.x, s.z), p) < reach;
    });
}

void Outskirts::Tree(glm::vec2 p, float size, int kind, int leaf) {
    // Its origin at the pavements' height, as the street trees' are: leaves bend by the height
    // above it, and the batcher joins only leaves of one origin height.
    ModelMesh model;
    // The model is sunk by kCurb here and its piece raised by kCurb below, so the two cancel and
    // the tree's foot stands on the grass at height 0. Changing one means changing the other.
    FurnitureKit::Tree(model, {0.0f, -City::kCurb, 0.0f}, size, kind, leaf, 2.0f + size);
    kit_.Piece(parent_, "Tree", {p.x, City::kCurb, p.y}, 0.0f, model);
}

// The stops are copied and the waterfront planned before anything is placed, because HouseRow,
// Woods and Quay test against them. The order of the remaining steps is free, since each row and
// wood starts its own dice from its own seed.
void Outskirts::Build(const std::vector<glm::vec3>& stops) {
    stops_ = stops;
    PlanWaterfront();
    for (size_t k = 0; k < waterfront_.size(); ++k) {
        Quay(waterfront_[k].quay, waterfront_[k].outward, 53u + static_cast<uint32_t>(k));
        Water(waterfront_[k].water);
    }
    const float edge = g_.Half() + g_.pavementWidth;
    const glm::vec3 lo3 = g_.Junction(0, 0);
    const glm::vec3 hi3 = g_.Junction(g_.blocksX, g_.blocksZ);
    // The outer corners of the pavement that rings the grid; the areas below are offsets from
    // these.
    const glm::vec2 lo = glm::vec2(lo3.x, lo3.z) - glm::vec2(edge);
    const glm::vec2 hi = glm::vec2(hi3.x, hi3.z) + glm::vec2(edge);
    const float track = g_.TrackX();

    // Houses facing the outer pavements on the west, south and north.
    HouseRow({lo.x, lo.y + 2.0f}, {0, 1}, {-1, 0}, hi.y - lo.y - 4.0f, 11);
    // Starting 2 in and stopping 2 short leaves the corner open, where this row would otherwise
    // meet its neighbour on the west.
    HouseRow({lo.x + 2.0f, lo.y}, {1, 0}, {0, -1}, hi.x - lo.x - 4.0f, 23);
    HouseRow({lo.x + 2.0f, hi.y}, {1, 0}, {0, 1}, hi.x - lo.x - 4.0f, 37);

    // Woods behind them, round the corners and out to the railway.
    const float woods = kFrontGarden + kHouseDepth + 6.0f;
    // The woods offset is 6 + 8 + 6 = 20, which leaves 6 behind the houses' back walls and makes
    // this strip 48 - 20 = 28 wide.
    Woods({{lo.x - kBand, lo.y - kBand}, {lo.x - woods, hi.y + kBand}}, 9.0f, 3);
    // Starts where the western strip ends, so the corner is not planted twice. It crosses the
    // railway, and KeptFree leaves the gap for the track.
    Woods({{lo.x - woods, lo.y - kBand}, {track + 60.0f, lo.y - woods}}, 9.0f, 5);
    Woods({{lo.x - woods, hi.y + woods}, {track + 60.0f, hi.y + kBand}}, 9.0f, 7);
    // Between the grid and the railway: a park north of the depot street, gardens south of it.
    const float street = g_.SpurJunction().z;
    // Here edge is half a street with its pavement, so the park begins 2 beyond the depot street's
    // pavement, and the gardens below stop 3 short of it on the other side.
    EastPark({{hi.x + 2.0f, street + edge + 2.0f}, {track - 6.0f, hi.y + woods - 2.0f}}, 13);
    Woods({{hi.x + 14.0f, lo.y - woods + 4.0f}, {track - 6.0f, street - edge - 3.0f}}, 8.0f, 17);
    // A length of 20 holds a single plot of 14.
    HouseRow({hi.x, lo.y + 4.0f}, {0, 1}, {1, 0}, 20.0f, 41);
    // Beyond the track, round the depot.
    Woods({{track + 6.0f, lo.y - woods}, {track + 110.0f, hi.y + woods}}, 11.0f, 19);
}

// Walks a line on the pavement's outer edge and fills one plot at a time, going away from the
// street. Both directions must be unit vectors along the x or z axis, since sizes are made by
// adding them and taking absolute values. A plot ends up as a square, a lone tree, a house with
// its garden, or nothing where water or kept-free ground is in the way.
void Outskirts::HouseRow(glm::vec2 from, glm::vec2 along, glm::vec2 outward, float length,
                         uint32_t seed) {
    // Plots skipped early and squares draw nothing from this dice, so moving a stop or a quay also
    // changes the houses further along the same row.
    CityDice dice(seed);
    // One look and one roof per row: the colours vary, the draws per cell stay few.
    const int look = dice.Between(0, CityTextures::kFacadeVariants - 1);
    const int roof = dice.Between(1, 2);
    // Rounded down: a length of 100 gives 7 plots and leaves 2 unused at the far end.
    const auto plots = static_cast<int>(length / kPlot);
    for (int k = 0; k < plots; ++k) {
        // Plot 0 is centred 7 along the row, plot 1 at 21.
        const glm::vec2 centre = from + along * (kPlot * (static_cast<float>(k) + 0.5f));
        // The centre lies right on the line where pavement and quay meet, so the test is made 2
        // further out, well inside a quay if there is one.
        if (ByTheWater(centre + outward * 2.0f, 0.5f)) {
            continue;
        }
        // A stop in front: a little square with a kiosk for the people waiting.
        if (NearStop(centre - outward * (g_.Half() + g_.pavementWidth), 18.0f)) {
            // The stop was looked for around the middle of the street, half a street and a
            // pavement in from the plot. The square gets its own seed, different for each plot of
            // the row.
            Square(centre, along, outward, seed + static_cast<uint32_t>(k));
            continue;
        }
        // The house's middle is 6 + 4 = 10 out, which puts the front wall at 6 and the back wall
        // at 14.
        const glm::vec2 house = centre + outward * (kFrontGarden + kHouseDepth / 2.0f);
        if (KeptFree(house, 8.0f)) {
            continue;
        }
        // One roll settles both questions: below 0.15 the plot stays empty, from there to 0.8 the
        // house gets 1 storey, above that 2.
        const float roll = dice.Unit();
        if (roll < 0.15f) {
            // An empty plot grown over.
            Tree(centre + outward * 8.0f + along * dice.Between(-3.0f, 3.0f),
                 dice.Between(1.0f, 1.4f), 2, dice.Between(0, 7));
            continue;
        }
        const float width = dice.Between(8.0f, 10.5f);
        // Half the footprint on x and z. On the west side with width 9 the sum is (-4, 4.5), and
        // abs makes it (4, 4.5), so min stays below max whichever way the row faces.
        const glm::vec2 half = glm::abs(along * width / 2.0f + outward * kHouseDepth / 2.0f);
        BuildingBuilder::Building b;
        b.min = house - half;
        b.max = house + half;
        b.storeys = roll < 0.8f ? 1 : 2;
        b.shopFront = false;
        b.variant = look;
        b.color = BlockPlanner::WallColor(dice.Between(0, 7));
        b.roof = BuildingBuilder::Roof::Pitched;
        b.roofVariant = roof;
        // Multiplying by 97 keeps the seeds of different rows apart as long as a row has fewer
        // than 97 plots: row 11, plot 2 gives 1069.
        b.seed = seed * 97u + static_cast<uint32_t>(k);
        BuildingBuilder::Build(parent_, b, materials_);
        // A front hedge with a gap for the path, and a tree in the garden.
        ModelMesh hedges;
        const float gap = 1.6f;
        // Each half is (14 - 1 - 1.6) / 2 = 5.7 long and is centred 3.65 from the middle, so it
        // covers 0.8 to 6.5 and stops 0.5 before the plot's border.
        const float piece = (kPlot - 1.0f - gap) / 2.0f;
        for (float s : {-1.0f, 1.0f}) {
            const glm::vec2 at = centre + outward * 1.2f + along * s * (gap + piece) / 2.0f;
            const glm::vec2 size = glm::abs(along * piece + outward * 0.7f);
            FurnitureKit::Hedge(hedges, {at.x, 0.0f, at.y}, {size.x, 1.0f, size.y});
        }
        // Centred 3.6 out and 4.8 long, so it runs from the hedge's line at 1.2 to the front wall
        // at 6.
        const glm::vec2 path = centre + outward * (kFrontGarden / 2.0f + 0.6f);
        FurnitureKit::Patch(hedges, {path.x, 0.0f, path.y},
                            glm::abs(along * 1.4f + outward * (kFrontGarden - 1.2f)), kGravel,
                            FurnitureKit::kPlain);
        // The parts already have their full positions, so the piece itself sits at the parent's
        // origin.
        kit_.Piece(parent_, "Front Garden", glm::vec3(0.0f), 0.0f, hedges);
        if (dice.Unit() < 0.7f) {
            const float side = dice.Unit() < 0.5f ? -1.0f : 1.0f;
            // Stands 17.5 out, which is 3.5 behind the back wall.
            Tree(centre + outward * (kFrontGarden + kHouseDepth + 3.5f) +
                     along * side * dice.Between(1.0f, 4.0f),
                 dice.Between(0.9f, 1.3f), dice.Between(0, 2), dice.Between(0, 7));
        }
    }
}

// Fills the plot a house would have taken. From the street outwards come a bin between two
// benches, then the kiosk with a tree at each side.
void Outskirts::Square(glm::vec2 centre, glm::vec2 along, glm::vec2 outward, uint32_t seed) {
    CityDice dice(seed);
    const auto& m = kit_.Materials();
    ModelMesh ground;
    const glm::vec2 mid = centre + outward * 6.0f;
    FurnitureKit::Patch(
        ground, {mid.x, 0.0f, mid.y}, glm::abs(along * (kPlot - 0.5f) + outward * 11.0f),
        CityMaterials::Tint(*m[FurnitureKit::kPaving], kStone, CityMaterials::kSquareTint),
        FurnitureKit::kPaving, 0.02f);
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec2 bench = centre + outward * 3.0f + along * s * 3.5f;
        FurnitureKit::Bench(ground, {bench.x, 0.03f, bench.y}, YawOf(-outward));
    }
    const glm::vec2 bin = centre + outward * 3.0f;
    FurnitureKit::Bin(ground, {bin.x, 0.03f, bin.y});
    kit_.Piece(parent_, "Square", glm::vec3(0.0f), 0.0f, ground);
    // The kiosk at the back, a shop front all round under a flat roof.
    const glm::vec2 kiosk = centre + outward * 9.0f;
    // 6 wide and 4 deep around 9 out, so it covers 7 to 11 and stays on the paving, which ends at
    // 11.5.
    const glm::vec2 half = glm::abs(along * 3.0f + outward * 2.0f);
    BuildingBuilder::Building b;
    b.min = kiosk - half;
    b.max = kiosk + half;
    b.storeys = 0;
    b.shopFront = true;
    b.variant = dice.Between(0, CityTextures::kFacadeVariants - 1);
    b.color = BlockPlanner::WallColor(dice.Between(0, 7));
    b.seed = seed;
    BuildingBuilder::Build(parent_, b, materials_);
    for (float s : {-1.0f, 1.0f}) {
        // At 5.6 to either side the trees clear the kiosk's walls at 3 and still stand within the
        // paving's half width of 6.75.
        Tree(centre + outward * 8.0f + along * s * 5.6f, 1.1f, 0, dice.Between(0, 7));
    }
}

// Visits the cells of a square grid and plants at most one tree in each, shifted at random. An
// area with max below min simply plants nothing.
void Outskirts::Woods(const Area& area, float spacing, uint32_t seed) {
    CityDice dice(seed);
    for (float x = area.min.x + spacing / 2.0f; x < area.max.x; x += spacing) {
        for (float z = area.min.y + spacing / 2.0f; z < area.max.y; z += spacing) {
            // A shift of up to 0.4 of the spacing keeps neighbours at least 0.2 apart: with
            // spacing 9 that is 3.6 and 1.8. A tree in the last cell can therefore land a little
            // outside the area.
            const glm::vec2 p{x + dice.Between(-0.4f, 0.4f) * spacing,
                              z + dice.Between(-0.4f, 0.4f) * spacing};
            // Clumps and clearings rather than an orchard.
            const float clump = std::sin(p.x * 0.045f + static_cast<float>(seed)) *
                                std::cos(p.y * 0.05f - static_cast<float>(seed) * 0.7f);
            // The shifted point is tested, not the cell's middle. The product of waves lies
            // between -1 and 1 and changes slowly, so neighbouring cells tend to pass or fail
            // together; a quarter of those that pass are dropped as well.
            if (clump < -0.15f || dice.Unit() < 0.25f || KeptFree(p, 6.0f) || ByTheWater(p, 4.0f)) {
                continue;
            }
            Tree(p, dice.Between(0.9f, 1.6f), dice.Between(0, 2), dice.Between(0, 7));
        }
    }
}

// Lays out the park from two lines, the long path at pathX and the gate path at gateZ. The fixed
// parts go into one ground model, while lamps and trees are added as separate pieces afterwards.
void Outskirts::EastPark(const Area& area, uint32_t seed) {
    CityDice dice(seed);
    const auto& m = kit_.Materials();
    const glm::vec4 gravel =
        CityMaterials::Tint(*m[FurnitureKit::kPaving], kGravel, CityMaterials::kPathTint);
    const glm::vec2 size = area.max - area.min;
    // Too small for paths and a pond. A negative size, from an area turned inside out, is caught
    // here too.
    if (size.x < 12.0f || size.y < 20.0f) {
        return;
    }
    ModelMesh ground;
    // A path along the park and one in from its gate on the grid's side.
    const float pathX = (area.min.x + area.max.x) / 2.0f;
    const float gateZ = g_.SpurJunction().z + g_.blockDepth / 2.0f;
    const float path = 2.6f;
    FurnitureKit::Patch(ground, {pathX, 0.0f, (area.min.y + area.max.y) / 2.0f}, {path, size.y},
                        gravel, FurnitureKit::kPaving, 0.02f);
    // Ends at the long path's middle, so the two overlap by half a width and leave no gap at the
    // corner.
    FurnitureKit::Patch(ground, {(area.min.x + pathX) / 2.0f, 0.0f, gateZ},
                        {pathX - area.min.x, path}, gravel, FurnitureKit::kPaving, 0.025f);
    // The gate: two stone pillars with an iron bar over the way in, hedges either side of it.
    for (float s : {-1.0f, 1.0f}) {
        // Pillar centres are 1.3 + 0.5 = 1.8 from the path's middle. With a thickness of 0.7 they
        // leave an opening of 2.9 for a path 2.6 wide.
        const glm::vec3 pillar{area.min.x + 0.5f, 1.3f, gateZ + s * (path / 2.0f + 0.5f)};
        ground.Box(pillar, {0.7f, 2.6f, 0.7f}, kStone);
        ground.Box(pillar + glm::vec3(0.0f, 1.4f, 0.0f), {0.9f, 0.2f, 0.9f}, kStone);
        const float from = s < 0.0f ? area.min.y : gateZ + path / 2.0f + 1.0f;
        const float to = s < 0.0f ? gateZ - path / 2.0f - 1.0f : area.max.y;
        // Leaves out a stub, and also a hedge of negative length when the gate lies close to or
        // beyond the park's end.
        if (to - from > 1.0f) {
            FurnitureKit::Hedge(ground, {area.min.x + 0.5f, 0.0f, (from + to) / 2.0f},
                                {0.8f, 1.1f, to - from});
        }
    }
    ground.Box({area.min.x + 0.5f, 2.6f, gateZ}, {0.12f, 0.14f, path + 1.0f}, kIron);
    // A pond north of the gate path, benches along the long path facing it.
    const glm::vec2 pond{pathX + size.x * 0.22f, gateZ + std::min(28.0f, size.y * 0.3f)};
    // Half-axes, as the lawn's tree test below uses them. A park 40 wide gives 8.8; one 12 wide
    // would give 2.64 and is raised to 3.
    const glm::vec2 pondSize{std::max(3.0f, size.x * 0.22f), 8.0f};
    // The stone disc is 0.5 larger and 0.02 lower than the water's, so it shows as a rim around
    // it.
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 28), {pond.x, 0.04f, pond.y}, kStone,
                 FurnitureKit::kPlain, glm::vec3(0.0f),
                 {pondSize.x + 0.5f, 0.08f, pondSize.y + 0.5f});
    ground.Place(*engine::MeshBuilder::Cylinder(1.0f, 1.0f, 28), {pond.x, 0.06f, pond.y}, kWater,
                 FurnitureKit::kPlain, glm::vec3(0.0f), {pondSize.x, 0.08f, pondSize.y});
    for (float z = area.min.y + 10.0f; z < area.max.y - 6.0f; z += 18.0f) {
        if (std::abs(z - gateZ) < 4.0f) {
            continue;
        }
        // Set on the west side of the path, with the lamps on the east side, so the two cannot
        // collide.
        FurnitureKit::Bench(ground, {pathX - path / 2.0f - 0.8f, 0.0f, z}, 90.0f);
    }
    kit_.Piece(parent_, "East Park", glm::vec3(0.0f), 0.0f, ground);
    for (float z = area.min.y + 6.0f; z < area.max.y - 4.0f; z += 30.0f) {
        kit_.Lamp(parent_, {pathX + path / 2.0f + 0.5f, 0.0f, z}, -90.0f);
    }
    // An avenue along the path, and trees scattered over the lawns, clear of the pond.
    for (float z = area.min.y + 3.0f; z < area.max.y - 2.0f; z += 9.0f) {
        for (float s : {-1.0f, 1.0f}) {
            const glm::vec2 p{pathX + s * (path / 2.0f + 2.2f), z};
            // The gate path comes in from the west, so trees are left out on that side alone.
            if (std::abs(z - gateZ) < 4.0f && s < 0.0f) {
                continue;
            }
            Tree(p, 1.0f, 1, dice.Between(0, 7));
        }
    }
    for (float x = area.min.x + 3.0f; x < area.max.x - 2.0f; x += 7.0f) {
        for (float z = area.min.y + 4.0f; z < area.max.y - 3.0f; z += 7.0f) {
            const glm::vec2 p{x + dice.Between(-1.5f, 1.5f), z + dice.Between(-1.5f, 1.5f)};
            // Scales the offset by the pond's half-axes grown by 3, so a squared length below 1
            // means inside. With a half-axis of 8, a tree 10 away gives (10/11)² = 0.83 and is
            // refused, while 12 away gives 1.19 and may stay.
            const glm::vec2 pd = (p - pond) / (pondSize + glm::vec2(3.0f));
            // The 5.3 from the long path keeps scattered trees off the avenue, whose rows stand at
            // 3.5.
            if (std::abs(p.x - pathX) < path / 2.0f + 4.0f || std::abs(p.y - gateZ) < 4.0f ||
                glm::dot(pd, pd) < 1.0f || dice.Unit() < 0.45f || KeptFree(p, 6.0f)) {
                continue;
            }
            Tree(p, dice.Between(0.9f, 1.5f), dice.Between(0, 2), dice.Between(0, 7));
        }
    }
}

// Assumes a quay lying along x with outward pointing along z: size.x is its length, size.y its
// depth, and outward.y serves as the sign for anything placed towards the water or the street.
void Outskirts::Quay(const Area& quay, glm::vec2 outward, uint32_t seed) {
    CityDice dice(seed);
    const glm::vec2 size = quay.max - quay.min;
    const glm::vec2 c = (quay.min + quay.max) / 2.0f;
    const float top = City::kCurb;
    ModelMesh model;
    // The quay's deck at the pavement's height, its stone face dropping to the water, and a
    // coping along the edge.
    model.Box({c.x, top / 2.0f, c.y}, {size.x, top, size.y}, kQuayDeck);
    // The coping is 0.6 wide, so its middle lies 0.3 in from the face and its outer side ends
    // flush with it.
    const glm::vec2 edge = c + outward * (size.y / 2.0f - 0.3f);
    model.Box({edge.x, top + 0.06f, edge.y}, {size.x, 0.12f, 0.6f}, kStone);
    // Bollards along the edge, a boat moored at some of them.
    for (float x = quay.min.x + 4.0f; x < quay.max.x - 2.0f; x += 9.0f) {
        const glm::vec2 at{x, edge.y - outward.y * 0.6f};
        FurnitureKit::Bollard(model, {at.x, top, at.y});
        if (dice.Unit() < 0.4f) {
            const float length = dice.Between(8.0f, 14.0f);
            // The boat begins 1 before its bollard and lies beside the quay. A beam of 3.6 centred
            // 3.2 beyond the coping's middle leaves 1.1 of open water to the stone.
            const glm::vec2 boat{x + length / 2.0f - 1.0f, edge.y + outward.y * 3.2f};
            // Would stick out past the quay's end, so this bollard stays without a boat.
            if (boat.x + length / 2.0f > quay.max.x) {
                continue;
            }
            const glm::vec4 hull = kHulls[dice.Next() % std::size(kHulls)];
            // The hull spans -0.2 to 0.9 in height, so it dips through the water's surface and
            // shows no gap beneath.
            model.Box({boat.x, 0.35f, boat.y}, {length, 1.1f, 3.6f}, hull);
            model.Box({boat.x, 0.92f, boat.y}, {length + 0.1f, 0.08f, 3.7f}, kWhiteTrim);
            model.Box({boat.x - length * 0.15f, 1.8f, boat.y}, {length * 0.3f, 1.7f, 2.6f},
                      kWhiteTrim);
            model.Box({boat.x - length * 0.15f, 2.7f, boat.y}, {length * 0.32f, 0.1f, 2.8f},
                      CityMaterials::Shade(hull, 0.8f));
        }
    }
    // Crates and a few containers on the deck, clear of the pavement's edge.
    for (float x = quay.min.x + 6.0f; x < quay.max.x - 6.0f; x += 7.0f) {
        if (dice.Unit() < 0.55f) {
            continue;
        }
        // On a quay 9 deep this puts the near side 2.3 from the pavement, leaving a way through
        // behind the lamps.
        const glm::vec2 at{x, c.y - outward.y * 1.0f};
        if (NearStop(at, 16.0f)) {
            continue;
        }
        ModelMesh& m = model;
        m.Box({at.x, top + 1.3f, at.y}, {6.0f, 2.6f, 2.4f},
              FurnitureKit::ContainerColor(dice.Next()));
    }
    // A crane every so often: legs astride the deck and a jib over the water.
    for (float x = quay.min.x + 20.0f; x < quay.max.x - 10.0f; x += 60.0f) {
        // Cranes need a quay longer than 30; one 100 long gets two, at 20 and 80.
        const float h = 14.0f;
        for (float s : {-1.0f, 1.0f}) {
            model.Box({x + s * 2.5f, top + h / 2.0f, c.y}, {0.6f, h, 0.6f}, kCrane);
        }
        model.Box({x, top + h, c.y}, {6.0f, 0.8f, 1.0f}, kCrane);
        // For a depth of 9 the jib is 21 long and moved out by 6, so it starts level with the
        // pavement's edge and reaches 12 past the quay.
        const glm::vec2 jib = glm::vec2(x, c.y) + outward * 6.0f;
        model.Box({jib.x, top + h + 0.8f, jib.y}, {1.0f, 0.8f, size.y + 12.0f}, kCrane);
        model.Box({x, top + h + 2.0f, c.y - outward.y * 1.5f}, {3.0f, 2.4f, 3.0f},
                  CityMaterials::Shade(kCrane, 0.8f));
    }
    kit_.Piece(parent_, "Quay", glm::vec3(0.0f), 0.0f, model);
    // Lamps stand 1 in from the pavement's edge, turned half round on the south side to mirror the
    // north.
    for (float x = quay.min.x + 12.0f; x < quay.max.x - 6.0f; x += 30.0f) {
        kit_.Lamp(parent_, {x, top, c.y - outward.y * (size.y / 2.0f - 1.0f)},
                  outward.y < 0.0f ? 180.0f : 0.0f);
    }
}

void Outskirts::Water(const Area& water) {
    const glm::vec2 size = water.max - water.min;
    const glm::vec2 c = (water.min + water.max) / 2.0f;
    ModelMesh model;
    // Just above the grass, and well below the quay's deck.
    model.Box({c.x, 0.005f, c.y}, {size.x, 0.01f, size.y}, kWater);
    // Attached directly instead of through the kit, because this mesh takes the water material
    // alone.
    model.AttachTo(*SceneParts::Child(parent_, "Water", glm::vec3(0.0f)), {materials_.Water()});
}
