/*
 * Reads the grid first and then the stops, since each stop is given relative to the grid: a
 * junction, the street leaving it, a fraction along that street and a lane. ReadStop turns this
 * into a position, a heading and a district, and refuses a bay that would stand too near a
 * junction or the railway. Faults in city.json travel as DataFileReader::Error up to Load, which
 * turns them into its error text. Load works on local copies and assigns the members last.
 */
#include "content/CityLayout.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/DataFileReader.h"
#include "content/GridTrafficLights.h"

using nlohmann::json;
using Arm = GridLayout::Arm;

namespace {

// Half the bay a bus stands in.
constexpr float kHalfBay = 7.0f;

// The match is exact, capitals included. There is no return after Fail, so this relies on Fail
// throwing, as the checks in ReadStop do.
Arm ReadArm(const DataFileReader& file, const json& stop, const std::string& entry) {
    const std::string name = file.Text(stop, entry, "towards");
    const std::pair<const char*, Arm> arms[] = {
        {"North", Arm::North}, {"East", Arm::East}, {"South", Arm::South}, {"West", Arm::West}};
    for (const auto& [text, arm] : arms) {
        if (name == text) {
            return arm;
        }
    }
    file.Fail(entry + ".towards", "\"" + name + "\" is not North, East, South or West");
}

// Degrees turning from +Z towards +X, as Stop::heading wants. The last return is only reached by a
// value outside the enum.
float Heading(Arm arm) {
    switch (arm) {
        case Arm::North:
            return 0.0f;
        case Arm::East:
            return 90.0f;
        case Arm::South:
            return 180.0f;
        case Arm::West:
            return 270.0f;
    }
    return 0.0f;
}

CityLayout::Stop ReadStop(const DataFileReader& file, const json& value, const std::string& entry,
                          const GridLayout& grid) {
    CityLayout::Stop stop;
    stop.name = file.Text(value, entry, "name");
    const json& from = file.Field(value, entry, "from");
    // The types are checked before get<int>(), so 1.5 or "1" is reported as a fault of this entry.
    if (!from.is_array() || from.size() != 2 || !from[0].is_number_integer() ||
        !from[1].is_number_integer()) {
        file.Fail(entry + ".from", "expected a junction as two whole numbers (i, j)");
    }
    const int i = from[0].get<int>();
    const int j = from[1].get<int>();
    // There is one more junction than blocks each way: 4 blocks along x have junctions 0 to 4, so
    // i == blocksX is valid.
    if (i < 0 || i > grid.blocksX || j < 0 || j > grid.blocksZ) {
        file.Fail(entry + ".from", "is not a junction of the grid");
    }
    const Arm arm = ReadArm(file, value, entry);
    if (!grid.HasArm(i, j, arm)) {
        file.Fail(entry + ".towards", "no street leaves that junction that way");
    }
    // Going east from the last column leads off the grid, where the street has a length of its
    // own, no lights at its far end and a railway across it.
    const bool depotStreet = arm == Arm::East && i == grid.blocksX;
    const bool alongX = arm == Arm::East || arm == Arm::West;
    // The depot street runs on over the railway to the turning pad.
    const float length = depotStreet ? grid.PadCentre().x - grid.PadRadius() - grid.Junction(i, j).x
                                     : (alongX ? grid.blockLength : grid.blockDepth);
    // Measured from the junction in the arm's direction, whichever lane the stop is in: 0.5 on a
    // 120 m street is 60 m.
    const float along = static_cast<float>(file.Number(value, entry, "along", 0, 1)) * length;
    // The bay must stay clear of the crossings and light volumes at both ends, and of the
    // railway's crossing.
    const float clearance = CityLayout::JunctionClearance(grid);
    // The railway's distance from the junction, comparable with `along`; it only counts on the
    // depot street.
    const float track = grid.TrackX() - grid.Junction(i, j).x;
    const float farEnd = depotStreet ? kHalfBay + 1.0f : clearance;  // no lights at the pad
    // With a clearance of 30 on a 100 m street, `along` may run from 30 to 70. A street shorter
    // than both clearances together can hold no stop.
    if (along < clearance || along > length - farEnd ||
        (depotStreet && std::abs(along - track) < CityLayout::kTrackClearance)) {
        std::ostringstream what;
        what << "puts the bay " << along << " m along a street of " << length
             << " m; it must stand " << clearance << " to " << length - farEnd << " m along"
             << (depotStreet ? " and from the railway" : "");
        file.Fail(entry + ".along", what.str());
    }
    // "back": the lane that drives towards the junction.
    const std::string lane = value.contains("lane") ? file.Text(value, entry, "lane") : "out";
    if (lane != "out" && lane != "back") {
        file.Fail(entry + ".lane", "\"" + lane + "\" is not out or back");
    }
    const bool back = lane == "back";
    // Turning the direction round also swaps which side RightOf gives, so a "back" stop gets the
    // opposite kerb while `along` still counts from the same junction.
    const glm::vec3 direction = GridLayout::Direction(arm) * (back ? -1.0f : 1.0f);
    stop.position = grid.Junction(i, j) + GridLayout::Direction(arm) * along +
                    GridLayout::RightOf(direction) * grid.LaneOffset(0);
    // The remainder keeps the heading below 360: West and back is 270 + 180 = 450, which becomes
    // 90.
    stop.heading = std::fmod(Heading(arm) + (back ? 180.0f : 0.0f), 360.0f);
    // Halfway across the pavement at its kerb: on the block it stands along, or off the grid's
    // edge, where the nearest block is the one across the street (or, out on the depot street,
    // the one at its corner).
    const glm::vec3 side =
        stop.position + GridLayout::RightOf(direction) *
                            (grid.Half() - grid.LaneOffset(0) + grid.pavementWidth / 2.0f);
    int bi = 0;
    int bj = 0;
    grid.NearestBlock(side, bi, bj);
    stop.district = grid.DistrictOf(bi, bj);
    return stop;
}

}  // namespace

// Half a bay is added because the limit applies to the stop's centre: at exactly this distance the
// bay's end just touches the end of the lights' volume.
float CityLayout::JunctionClearance(const GridLayout& grid) {
    return GridTrafficLights::BorderDistance(grid) + GridTrafficLights::kVolumeLength + kHalfBay;
}

bool CityLayout::Load(const std::string& folder, std::string& error) {
    GridLayout readGrid;
    if (!readGrid.Load(folder, error)) {
        return false;
    }
    DataFileReader file("city.json");
    std::vector<Stop> read;
    try {
        const json root = file.Parse(folder + "/city.json");
        const json& list = file.List(root, "file", "stops");
        if (list.empty() || list.size() > 64) {
            file.Fail("stops", "needs 1 to 64 stops");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string entry = DataFileReader::Entry("stops", i);
            Stop stop = ReadStop(file, list[i], entry, readGrid);
            // Each stop is compared with those before it, which covers each pair once. Names must
            // differ because FindStop returns the first match.
            for (const Stop& earlier : read) {
                if (earlier.name == stop.name) {
                    file.Fail(entry + ".name", "\"" + stop.name + "\" is used twice");
                }
                // Two half bays are the least distance between centres. It is a straight line, so
                // stops facing each other across a street count too.
                if (glm::length(earlier.position - stop.position) < 2.0f * kHalfBay) {
                    file.Fail(entry, "its bay overlaps the bay of \"" + earlier.name + "\"");
                }
            }
            read.push_back(std::move(stop));
        }
    } catch (const DataFileReader::Error& e) {
        error = e.what();
        return false;
    }
    grid = readGrid;
    stops = std::move(read);
    return true;
}

// Returns a reference, hence the static empty string for stops without a district. A real name
// lives in `grid`, so don't hold the reference across another Load.
const std::string& CityLayout::DistrictName(const Stop& stop) const {
    static const std::string none;
    return stop.district >= 0 && static_cast<size_t>(stop.district) < grid.districts.size()
               ? grid.districts[static_cast<size_t>(stop.district)].name
               : none;
}

// Null when no stop has exactly this name. The pointer leads into `stops` and is lost once that
// list is replaced.
const CityLayout::Stop* CityLayout::FindStop(const std::string& name) const {
    for (const Stop& stop : stops) {
        if (stop.name == name) {
            return &stop;
        }
    }
    return nullptr;
}
