#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// The street-grid district as authored in grid.json: two-way streets between blocks, pavements,
// zebra crossings across every arm of every junction, a railway east of the grid crossing the one
// street that leads on east to the depot, and the depot's yard behind its gate. Everything the
// builder and the traffic network need is measured from here, so the two always agree.
class GridLayout {
public:
    // The four ways out of a junction, in the order a right turn walks them (clockwise from
    // above: +Z, +X, -Z, -X).
    enum class Arm { North, East, South, West };
    static constexpr Arm kArms[] = {Arm::North, Arm::East, Arm::South, Arm::West};

    // A flat area on the ground, by its corners.
    struct Area {
        glm::vec2 min{0.0f};  // x, z
        glm::vec2 max{0.0f};
        bool Contains(glm::vec3 p, float margin = 0.0f) const;
    };

    // How a district's blocks are built: tall shops and offices, warehouses by the water, or
    // houses with gardens.
    enum class Look { Downtown, Harbour, Suburbs };
    // A part of the city with a look of its own: the blocks from (fromI, fromJ) to (toI, toJ),
    // both included. Block (i, j) lies between junctions (i, j) and (i + 1, j + 1).
    struct District {
        std::string name;
        Look look = Look::Downtown;
        int fromI = 0, fromJ = 0, toI = 0, toJ = 0;
        bool HasBlock(int i, int j) const {
            return i >= fromI && i <= toI && j >= fromJ && j <= toJ;
        }
    };
    static constexpr size_t kMaxDistricts = 16;

    glm::vec2 origin{0.0f};
    int blocksX = 4;
    int blocksZ = 3;
    float blockLength = 72.0f;  // centre line to centre line along X
    float blockDepth = 60.0f;   // centre line to centre line along Z
    float streetWidth = 12.0f;  // kerb to kerb
    int lanesPerDirection = 1;
    float pavementWidth = 3.5f;     // also the depth of every zebra crossing
    int railwayStreet = 1;          // the street along X that carries on east over the railway
    float railwayDistance = 34.0f;  // from the east street's centre line to the track
    float yardLength = 44.0f;
    float yardWidth = 40.0f;
    float gateWidth = 9.0f;
    // Blocks outside every district are built as downtown.
    std::vector<District> districts;

    // Reads grid.json from `folder`; on failure `error` names the file, the entry and the fault,
    // and the layout keeps its previous values.
    bool Load(const std::string& folder, std::string& error);

    // The index in `districts` of the district block (i, j) lies in, or -1.
    int DistrictOf(int i, int j) const;
    Look LookOf(int i, int j) const;
    // The block whose kerbs lie nearest `p` (x, z), found by its indices.
    void NearestBlock(glm::vec3 p, int& i, int& j) const;
    static const char* LookName(Look look);

    float Half() const { return streetWidth / 2.0f; }
    float LaneWidth() const { return streetWidth / (2.0f * static_cast<float>(lanesPerDirection)); }
    // Distance of a lane's centre to the right of the centre line; lane 0 runs along the kerb.
    float LaneOffset(int lane) const;
    // How far from a junction's centre cars stop and start: clear of the zebra crossing.
    float Setback() const { return Half() + pavementWidth + 1.0f; }
    // How far from a junction's centre the stop line of every arm is drawn.
    float StopLine() const { return Half() + pavementWidth + 0.5f; }

    glm::vec3 Junction(int i, int j) const;
    bool HasArm(int i, int j, Arm arm) const;
    static glm::vec3 Direction(Arm arm);
    // To the right of travel along `direction` (+X is right of +Z).
    static glm::vec3 RightOf(glm::vec3 direction) { return {direction.z, 0.0f, -direction.x}; }

    // Where a car in `lane` stops before entering junction (i, j) from `arm`, and where it leaves
    // the junction along `arm`.
    glm::vec3 ArmEntry(int i, int j, Arm arm, int lane) const;
    glm::vec3 ArmExit(int i, int j, Arm arm, int lane) const;

    // The zebra crossing over `arm` of junction (i, j).
    Area Crossing(int i, int j, Arm arm) const;
    std::vector<Area> Crossings() const;
    // Every area of carriageway: streets (junctions included), the depot street and its turning
    // pad.
    std::vector<Area> Carriageways() const;

    // The depot street: from the east edge of the grid over the railway to the turning pad in front
    // of the gate, and the yard behind it.
    float TrackX() const;
    glm::vec3 SpurJunction() const { return Junction(blocksX, railwayStreet); }
    glm::vec3 PadCentre() const;
    float PadRadius() const { return streetWidth; }
    // From the track to the pad's near edge.
    static constexpr float kPadSetback = 30.0f;
    float GateX() const { return PadCentre().x + PadRadius(); }
    Area Yard() const;
    // The track runs along Z across the whole district and a little beyond.
    float TrackMinZ() const { return origin.y - blockDepth; }
    float TrackMaxZ() const { return origin.y + blockDepth * static_cast<float>(blocksZ + 1); }
};
