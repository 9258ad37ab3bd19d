/*
 * Reads the street grid from grid.json, checks it, and works out where junctions, lanes,
 * crossings, the railway and the depot lie. Load fills a separate layout first, in an order where
 * later limits build on earlier values, and takes it over only when the whole file passes. The
 * other methods compute their answers from those stored numbers on each call and change nothing,
 * so streets, markings and traffic positions cannot drift apart. On the ground plane, 2D vectors
 * hold the world's z in their y.
 */
#include "content/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/DataFileReader.h"

using nlohmann::json;

namespace {

// Lanes narrower than a car or wider than two leave the traffic looking wrong.
constexpr float kMinLaneWidth = 2.75f;
constexpr float kMaxLaneWidth = 5.0f;
// The least room between two pavements for a building.
constexpr float kMinPlot = 12.0f;
// The least straight road between one junction's crossing and the next.
constexpr float kMinStraight = 10.0f;

// Whole and fractional numbers both pass. The second one is the world's z, kept in the vector's y.
glm::vec2 ReadOrigin(const DataFileReader& file, const json& grid) {
    const json& value = file.Field(grid, "grid", "origin");
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        file.Fail("grid.origin", "expected two numbers (x, z)");
    }
    const glm::vec2 origin(value[0].get<float>(), value[1].get<float>());
    if (std::abs(origin.x) > 10000.0f || std::abs(origin.y) > 10000.0f) {
        file.Fail("grid.origin", "must lie within 10000 m of the world's centre");
    }
    return origin;
}

GridLayout::Look ReadLook(const DataFileReader& file, const json& district,
                          const std::string& entry) {
    const std::string name = file.Text(district, entry, "look");
    // Compares with LookName, so the file must spell a look exactly as it does there, capitals
    // included. A new look has to be added to this list as well as to LookName.
    for (GridLayout::Look look :
         {GridLayout::Look::Downtown, GridLayout::Look::Harbour, GridLayout::Look::Suburbs}) {
        if (name == GridLayout::LookName(look)) {
            return look;
        }
    }
    // Fail does not return, which is why no look is returned after it; the error ends up in Load's
    // catch.
    file.Fail(entry + ".look", "\"" + name + "\" is not Downtown, Harbour or Suburbs");
}

// A block's indices, two whole numbers inside the grid.
void ReadBlock(const DataFileReader& file, const json& district, const std::string& entry,
               const char* key, const GridLayout& grid, int& i, int& j) {
    const json& value = file.Field(district, entry, key);
    // A number written with a decimal point, such as 2.0, is refused here too.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        file.Fail(entry + "." + key, "expected a block as two whole numbers (i, j)");
    }
    // Read as long long and checked before narrowing: a value like 4294967296 cast straight to int
    // could wrap round to 0 and pass as a block. The grid's block counts must have been read by
    // now.
    const long long bi = value[0].get<long long>();
    const long long bj = value[1].get<long long>();
    if (bi < 0 || bi >= grid.blocksX || bj < 0 || bj >= grid.blocksZ) {
        file.Fail(entry + "." + key, "is not a block of the grid");
    }
    i = static_cast<int>(bi);
    j = static_cast<int>(bj);
}

// The optional list of districts; none leaves every block downtown.
std::vector<GridLayout::District> ReadDistricts(const DataFileReader& file, const json& root,
                                                const GridLayout& grid) {
    std::vector<GridLayout::District> districts;
    if (!root.contains("districts")) {
        return districts;
    }
    const json& list = file.List(root, "file", "districts");
    if (list.size() > GridLayout::kMaxDistricts) {
        file.Fail("districts", "lists more than 16 districts");
    }
    for (size_t d = 0; d < list.size(); ++d) {
        const std::string entry = DataFileReader::Entry("districts", d);
        GridLayout::District district;
        district.name = file.Text(list[d], entry, "name");
        if (district.name.empty() || district.name.size() > 40) {
            file.Fail(entry + ".name", "must be 1 to 40 characters");
        }
        district.look = ReadLook(file, list[d], entry);
        ReadBlock(file, list[d], entry, "from", grid, district.fromI, district.fromJ);
        ReadBlock(file, list[d], entry, "to", grid, district.toI, district.toJ);
        // Both corners belong to the district, so equal corners are fine and make a district of
        // one block.
        if (district.toI < district.fromI || district.toJ < district.fromJ) {
            file.Fail(entry + ".to", "must not lie west or south of \"from\"");
        }
        for (const GridLayout::District& other : districts) {
            if (other.name == district.name) {
                file.Fail(entry + ".name", "\"" + district.name + "\" is used twice");
            }
            // Two rectangles overlap when they do so along both axes, ends included. One from (0,
            // 0) to (2, 1) clashes with one starting at (2, 1), as they share that block, but not
            // with one starting at (3, 0). Without this check a block could be in two districts
            // and the file's order would decide its look.
            if (district.fromI <= other.toI && other.fromI <= district.toI &&
                district.fromJ <= other.toJ && other.fromJ <= district.toJ) {
                file.Fail(entry, "overlaps the district \"" + other.name + "\"");
            }
        }
        districts.push_back(std::move(district));
    }
    return districts;
}

}  // namespace

const char* GridLayout::LookName(Look look) {
    switch (look) {
        case Look::Downtown:
            return "Downtown";
        case Look::Harbour:
            return "Harbour";
        case Look::Suburbs:
            return "Suburbs";
    }
    return "Downtown";
}

// Gives the index of the block's district in `districts`, or -1 for a block outside them, which
// callers must check before indexing.
int GridLayout::DistrictOf(int i, int j) const {
    for (size_t d = 0; d < districts.size(); ++d) {
        if (districts[d].HasBlock(i, j)) {
            return static_cast<int>(d);
        }
    }
    return -1;
}

GridLayout::Look GridLayout::LookOf(int i, int j) const {
    const int d = DistrictOf(i, j);
    return d < 0 ? Look::Downtown : districts[static_cast<size_t>(d)].look;
}

void GridLayout::NearestBlock(glm::vec3 p, int& i, int& j) const {
    // Block by block along each axis: the nearest column and row are independent.
    const auto nearest = [](float at, float first, float step, int count) {
        // Counts whole blocks from the grid's edge, then holds the result inside the grid, so a
        // point outside goes to the nearest edge block. With the edge at 0, 100 m blocks and 5 of
        // them, 250 gives 2, -30 gives 0 and 620 gives 4. Clamping before the cast keeps a far-off
        // point from overflowing the int.
        const float k = std::floor((at - first) / step);
        return static_cast<int>(std::clamp(k, 0.0f, static_cast<float>(count - 1)));
    };
    i = nearest(p.x, origin.x, blockLength, blocksX);
    j = nearest(p.z, origin.y, blockDepth, blocksZ);
}

bool GridLayout::Area::Contains(glm::vec3 p, float margin) const {
    // A point exactly on the edge counts as outside when the margin is 0. A positive margin widens
    // the area on all four sides and a negative one shrinks it; height is ignored.
    return p.x > min.x - margin && p.x < max.x + margin && p.z > min.y - margin &&
           p.z < max.y + margin;
}

// Returns false with the reason in `error` when a check fails, and then leaves this layout as it
// was.
bool GridLayout::Load(const std::string& folder, std::string& error) {
    DataFileReader file("grid.json");
    GridLayout read;
    try {
        const json root = file.Parse(folder + "/grid.json");
        const json& grid = file.Field(root, "file", "grid");
        read.origin = ReadOrigin(file, grid);
        read.blocksX = file.Integer(grid, "grid", "blocksX", 4, 12);
        read.blocksZ = file.Integer(grid, "grid", "blocksZ", 3, 12);
        read.streetWidth = static_cast<float>(file.Number(grid, "grid", "streetWidth", 6, 30));
        read.lanesPerDirection = file.Integer(grid, "grid", "lanesPerDirection", 1, 2);
        // The lane width follows from values read above, so it can only be checked now; the
        // message names streetWidth as the value to change.
        if (read.LaneWidth() < kMinLaneWidth || read.LaneWidth() > kMaxLaneWidth) {
            std::ostringstream what;
            what << "gives lanes " << read.LaneWidth() << " m wide; they must be 2.75 to 5 m";
            file.Fail("grid.streetWidth", what.str());
        }
        read.pavementWidth = static_cast<float>(file.Number(grid, "grid", "pavementWidth", 2, 6));
        read.blockLength = static_cast<float>(file.Number(grid, "grid", "blockLength", 30, 300));
        read.blockDepth = static_cast<float>(file.Number(grid, "grid", "blockDepth", 30, 300));
        // Two needs, and the larger one counts: room for a building between the pavements, and
        // straight road between the crossings. For the first, a 12 m street with 3 m pavements
        // needs 12 + 6 + 12 = 30 m from junction to junction.
        const float least = std::max(read.streetWidth + 2.0f * read.pavementWidth + kMinPlot,
                                     2.0f * read.Setback() + kMinStraight);
        for (const auto& [key, value] : {std::pair{"blockLength", read.blockLength},
                                         std::pair{"blockDepth", read.blockDepth}}) {
            if (value < least) {
                // Rounded up, so the number in the message is one that passes: a least of 30.4 is
                // reported as 31.
                file.Fail(std::string("grid.") + key,
                          "leaves no room between the streets; it must be at least " +
                              std::to_string(static_cast<int>(std::ceil(least))) + " m");
            }
        }

        const json& railway = file.Field(root, "file", "railway");
        // Runs up to blocksZ inclusive, because a grid has one more street than it has rows of
        // blocks.
        read.railwayStreet = file.Integer(railway, "railway", "crossesStreet", 0, read.blocksZ);
        // The lower limit keeps a stretch of straight road between the last junction's crossing
        // and the track.
        read.railwayDistance = static_cast<float>(
            file.Number(railway, "railway", "distanceEast", read.Setback() + kMinStraight, 200));

        const json& depot = file.Field(root, "file", "depot");
        read.yardLength = static_cast<float>(file.Number(depot, "depot", "yardLength", 20, 150));
        read.yardWidth = static_cast<float>(file.Number(depot, "depot", "yardWidth", 20, 150));
        // The limit depends on yardWidth, so that must be read first; it leaves at least 2 m of
        // wall on each side of the gate.
        read.gateWidth =
            static_cast<float>(file.Number(depot, "depot", "gateWidth", 4, read.yardWidth - 4));
        // Takes `read` and not this layout, because the districts are checked against the new
        // grid's size.
        read.districts = ReadDistricts(file, root, read);
    } catch (const DataFileReader::Error& e) {
        error = e.what();
        return false;
    }
    *this = read;
    return true;
}

float GridLayout::LaneOffset(int lane) const {
    // Distance from the street's centre line to the middle of a lane, counted inwards from the
    // kerb. With a half width of 6 and 3 m lanes, lane 0 is at 4.5 and lane 1 at 1.5.
    return Half() - LaneWidth() * (static_cast<float>(lane) + 0.5f);
}

// Valid for i from 0 to blocksX and j from 0 to blocksZ, both inclusive; block (i, j) lies between
// junctions (i, j) and (i + 1, j + 1).
glm::vec3 GridLayout::Junction(int i, int j) const {
    return {origin.x + blockLength * static_cast<float>(i), 0.0f,
            origin.y + blockDepth * static_cast<float>(j)};
}

bool GridLayout::HasArm(int i, int j, Arm arm) const {
    switch (arm) {
        case Arm::North:
            return j < blocksZ;
        case Arm::South:
            return j > 0;
        case Arm::West:
            return i > 0;
        case Arm::East:
            // The last column has no street to its east except on the railway's street, where the
            // depot street leaves the grid.
            return i < blocksX || j == railwayStreet;
    }
    return false;
}

glm::vec3 GridLayout::Direction(Arm arm) {
    switch (arm) {
        case Arm::North:
            return {0, 0, 1};
        case Arm::East:
            return {1, 0, 0};
        case Arm::South:
            return {0, 0, -1};
        case Arm::West:
            return {-1, 0, 0};
    }
    return {0, 0, 1};
}

glm::vec3 GridLayout::ArmEntry(int i, int j, Arm arm, int lane) const {
    // Coming in from `arm` means travelling against its direction.
    const glm::vec3 out = Direction(arm);
    return Junction(i, j) + out * Setback() + RightOf(-out) * LaneOffset(lane);
}

// Mirrors ArmEntry: traffic leaves along the arm's direction, so its right-hand side is the other
// half of the street. The same lane number gives the same distance from the centre line in both.
glm::vec3 GridLayout::ArmExit(int i, int j, Arm arm, int lane) const {
    const glm::vec3 out = Direction(arm);
    return Junction(i, j) + out * Setback() + RightOf(out) * LaneOffset(lane);
}

GridLayout::Area GridLayout::Crossing(int i, int j, Arm arm) const {
    const glm::vec3 c = Junction(i, j);
    const glm::vec3 out = Direction(arm);
    const glm::vec3 side = RightOf(out);
    // `a` and `b` are opposite corners of the strip, one pavement's width deep and as wide as the
    // street. Which of them has the smaller x or z depends on the arm, so the return sorts them.
    const glm::vec3 a = c + out * Half() + side * Half();
    const glm::vec3 b = c + out * (Half() + pavementWidth) - side * Half();
    return {{std::min(a.x, b.x), std::min(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.z, b.z)}};
}

std::vector<GridLayout::Area> GridLayout::Crossings() const {
    std::vector<Area> areas;
    for (int i = 0; i <= blocksX; ++i) {
        for (int j = 0; j <= blocksZ; ++j) {
            for (Arm arm : kArms) {
                // Outer junctions lack some arms, so the list's length is not four per junction
                // and an index into it does not tell the junction.
                if (HasArm(i, j, arm)) {
                    areas.push_back(Crossing(i, j, arm));
                }
            }
        }
    }
    return areas;
}

std::vector<GridLayout::Area> GridLayout::Carriageways() const {
    const float h = Half();
    const glm::vec3 first = Junction(0, 0);
    const glm::vec3 last = Junction(blocksX, blocksZ);
    std::vector<Area> areas;
    for (int j = 0; j <= blocksZ; ++j) {
        const float z = Junction(0, j).z;
        // Runs half a street past the outer junctions, so the grid's corners are filled.
        areas.push_back({{first.x - h, z - h}, {last.x + h, z + h}});
    }
    for (int i = 0; i <= blocksX; ++i) {
        const float x = Junction(i, 0).x;
        areas.push_back({{x - h, first.z - h}, {x + h, last.z + h}});
    }
    const glm::vec3 spur = SpurJunction();
    const glm::vec3 pad = PadCentre();
    const float r = PadRadius();
    // Starts at the junction's centre and ends at the pad's centre, overlapping both so that no
    // gap shows at either end. With the square pad after it, a grid of 4 by 3 blocks gives 4 + 5 +
    // 2 = 11 areas.
    areas.push_back({{spur.x, spur.z - h}, {pad.x, spur.z + h}});
    areas.push_back({{pad.x - r, pad.z - r}, {pad.x + r, pad.z + r}});
    return areas;
}

float GridLayout::TrackX() const {
    // The track runs along Z, so this one x holds for its whole length.
    return SpurJunction().x + railwayDistance;
}

glm::vec3 GridLayout::PadCentre() const {
    // Room after the track for a car to clear the crossing before it turns, and for the depot's
    // bus stop between the crossing and the pad.
    return SpurJunction() + glm::vec3(railwayDistance + PadRadius() + kPadSetback, 0.0f, 0.0f);
}

GridLayout::Area GridLayout::Yard() const {
    const glm::vec3 pad = PadCentre();
    // The west wall stands at the gate's x and the yard is centred on the pad's z, which is what
    // puts the gate opening opposite the depot street.
    return {{GateX(), pad.z - yardWidth / 2.0f}, {GateX() + yardLength, pad.z + yardWidth / 2.0f}};
}
