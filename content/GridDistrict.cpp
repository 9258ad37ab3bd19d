#include "content/GridDistrict.h"

#include <cmath>

#include "content/City.h"
#include "content/GridLayout.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

using Arm = GridLayout::Arm;

namespace {

const glm::vec4 kBallast{0.45f, 0.42f, 0.38f, 1.0f};
const glm::vec4 kSteel{0.55f, 0.56f, 0.6f, 1.0f};
const glm::vec4 kSleeper{0.32f, 0.24f, 0.18f, 1.0f};
const glm::vec4 kYard{0.3f, 0.3f, 0.32f, 1.0f};
const glm::vec4 kWall{0.72f, 0.7f, 0.66f, 1.0f};
constexpr float kGauge = 1.435f;

class Builder {
public:
    Builder(engine::Scene& scene, const GridLayout& layout)
        : scene_(scene), g_(layout), root_(engine::GameObject::Create("GridDistrict", scene)) {}

    engine::GameObject* Run() {
        const glm::vec3 first = g_.Junction(0, 0);
        const GridLayout::Area yard = g_.Yard();
        City::Ground(root_, scene_, {first.x - 40.0f, g_.TrackMinZ()},
                     {yard.max.x + 20.0f, g_.TrackMaxZ()});
        Carriageways();
        Markings();
        Crossings();
        Pavements();
        Buildings();
        Railway();
        Depot();
        return root_;
    }

private:
    void Box(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color, bool solid) {
        City::Block(root_, scene_, name, centre, size, color, solid);
    }
    // A flat piece lying on the road `lift` above it, from corner `a` to corner `b`.
    void Flat(const char* name, glm::vec2 a, glm::vec2 b, float lift, glm::vec4 color) {
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        Box(name, {(lo.x + hi.x) / 2.0f, lift, (lo.y + hi.y) / 2.0f},
            {hi.x - lo.x, 0.01f, hi.y - lo.y}, color, false);
    }
    void Kerbed(glm::vec2 a, glm::vec2 b) {
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        if (hi.x - lo.x < 0.1f || hi.y - lo.y < 0.1f) {
            return;
        }
        Box("Pavement", {(lo.x + hi.x) / 2.0f, City::kCurb / 2.0f, (lo.y + hi.y) / 2.0f},
            {hi.x - lo.x, City::kCurb, hi.y - lo.y}, City::kPavement, true);
    }

    void Carriageways() {
        for (const GridLayout::Area& area : g_.Carriageways()) {
            Flat("Road", area.min, area.max, 0.005f, City::kAsphalt);
        }
    }

    // Dashes along a line from `from` to `to`, `offset` to the right of it.
    void Dashes(glm::vec3 from, glm::vec3 to, float offset) {
        const float length = glm::distance(from, to);
        const glm::vec3 dir = (to - from) / length;
        const glm::vec3 side = GridLayout::RightOf(dir) * offset;
        const bool alongX = std::abs(dir.x) > 0.5f;
        for (float d = 0.0f; d + 3.0f < length; d += 8.0f) {
            const glm::vec3 p = from + side + dir * (d + 1.5f);
            Box("Lane Marking", p + glm::vec3(0, 0.012f, 0),
                alongX ? glm::vec3(3.0f, 0.01f, 0.2f) : glm::vec3(0.2f, 0.01f, 3.0f),
                City::kMarking, false);
        }
    }

    // The markings of one street between two junctions (or a junction and the depot's pad).
    void StreetMarkings(glm::vec3 a, glm::vec3 b, float clearA, float clearB) {
        const glm::vec3 dir = glm::normalize(b - a);
        const glm::vec3 from = a + dir * clearA;
        const glm::vec3 to = b - dir * clearB;
        Dashes(from, to, 0.0f);
        for (int lane = 1; lane < g_.lanesPerDirection; ++lane) {
            const float between = g_.LaneOffset(lane) + g_.LaneWidth() / 2.0f;
            Dashes(from, to, between);
            Dashes(to, from, between);
        }
    }

    void Markings() {
        const float clear = g_.Half() + g_.pavementWidth + 0.5f;
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                const glm::vec3 c = g_.Junction(i, j);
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
                    const glm::vec3 p = c + out * clear + in * (g_.Half() / 2.0f);
                    const bool alongX = std::abs(out.x) > 0.5f;
                    Box("Stop Line", p + glm::vec3(0, 0.012f, 0),
                        alongX ? glm::vec3(0.4f, 0.01f, g_.Half() - 0.3f)
                               : glm::vec3(g_.Half() - 0.3f, 0.01f, 0.4f),
                        City::kMarking, false);
                }
            }
        }
        // The depot street: dashes up to the track and on from it to the pad.
        const glm::vec3 spur = g_.SpurJunction();
        const glm::vec3 track{g_.TrackX(), 0.0f, spur.z};
        const glm::vec3 pad = g_.PadCentre();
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
                    const float across = alongX ? area.max.y - area.min.y : area.max.x - area.min.x;
                    const float depth = g_.pavementWidth - 0.4f;
                    const glm::vec2 mid = (area.min + area.max) / 2.0f;
                    const int bars = static_cast<int>(across / 1.0f);
                    for (int k = 0; k < bars; ++k) {
                        const float t = -across / 2.0f + 0.5f + static_cast<float>(k);
                        const glm::vec3 p = alongX ? glm::vec3(mid.x, 0.012f, mid.y + t)
                                                   : glm::vec3(mid.x + t, 0.012f, mid.y);
                        Box("Zebra", p,
                            alongX ? glm::vec3(depth, 0.01f, 0.5f) : glm::vec3(0.5f, 0.01f, depth),
                            City::kMarking, false);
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
                Kerbed({a.x + h, a.z + h}, {b.x - h, b.z - h});
            }
        }
        const glm::vec3 lo = g_.Junction(0, 0);
        const glm::vec3 hi = g_.Junction(g_.blocksX, g_.blocksZ);
        const glm::vec3 spur = g_.SpurJunction();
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

    // Four buildings to a block, of varied heights, clear of the pavement.
    void Buildings() {
        const float inset = g_.Half() + g_.pavementWidth + 2.0f;
        int n = 0;
        for (int i = 0; i < g_.blocksX; ++i) {
            for (int j = 0; j < g_.blocksZ; ++j) {
                const glm::vec3 a = g_.Junction(i, j) + glm::vec3(inset, 0, inset);
                const glm::vec3 b = g_.Junction(i + 1, j + 1) - glm::vec3(inset, 0, inset);
                const glm::vec3 mid = (a + b) / 2.0f;
                const glm::vec3 quarter{(b.x - a.x) / 2.0f - 1.5f, 0.0f, (b.z - a.z) / 2.0f - 1.5f};
                for (float sx : {-1.0f, 1.0f}) {
                    for (float sz : {-1.0f, 1.0f}) {
                        const float height = 8.0f + static_cast<float>((n * 7) % 6) * 4.0f;
                        const glm::vec3 base = mid + glm::vec3(sx * (quarter.x / 2.0f + 0.75f), 0,
                                                               sz * (quarter.z / 2.0f + 0.75f));
                        const glm::vec4 color = City::Facade(n);
                        Box("Building", base + glm::vec3(0, City::kCurb + height / 2.0f, 0),
                            {quarter.x, height, quarter.z}, color, true);
                        Box("Roof", base + glm::vec3(0, City::kCurb + height + 0.2f, 0),
                            {quarter.x + 0.4f, 0.4f, quarter.z + 0.4f},
                            color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), false);
                        ++n;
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
        for (const auto& [z0, z1] : {std::pair{g_.TrackMinZ(), road - h - g_.pavementWidth},
                                     std::pair{road + h + g_.pavementWidth, g_.TrackMaxZ()}}) {
            Box("Ballast", {x, 0.05f, (z0 + z1) / 2.0f}, {3.6f, 0.1f, z1 - z0}, kBallast, false);
            for (float z = z0 + 1.0f; z < z1; z += 2.0f) {
                Box("Sleeper", {x, 0.13f, z}, {2.6f, 0.06f, 0.3f}, kSleeper, false);
            }
        }
        Flat("Level Crossing", {x - 2.0f, road - h - g_.pavementWidth},
             {x + 2.0f, road + h + g_.pavementWidth}, 0.02f, kSleeper);
        for (float side : {-1.0f, 1.0f}) {
            Box("Rail", {x + side * kGauge / 2.0f, 0.2f, (g_.TrackMinZ() + g_.TrackMaxZ()) / 2.0f},
                {0.1f, 0.12f, g_.TrackMaxZ() - g_.TrackMinZ()}, kSteel, false);
        }
    }

    // The yard behind its walls with the gate opening (its barrier is the railway's) and a shed.
    void Depot() {
        const GridLayout::Area yard = g_.Yard();
        const glm::vec3 pad = g_.PadCentre();
        Flat("Yard", yard.min, yard.max, 0.005f, kYard);
        const float wallHeight = 2.5f;
        const float t = 0.4f;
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
        wall({yard.min.x, yard.min.y}, {yard.min.x, pad.z - gate});
        wall({yard.min.x, pad.z + gate}, {yard.min.x, yard.max.y});
        const glm::vec2 size = yard.max - yard.min;
        Box("Depot Shed", {yard.max.x - size.x * 0.25f, 3.5f, pad.z},
            {size.x * 0.4f, 7.0f, size.y * 0.7f}, City::Facade(2), true);
        // Bays for the buses, marked on the yard.
        for (int k = 0; k < 4; ++k) {
            const float z = yard.min.y + size.y * (0.2f + 0.2f * static_cast<float>(k));
            Box("Bay Line", {yard.min.x + size.x * 0.3f, 0.012f, z}, {size.x * 0.3f, 0.01f, 0.2f},
                City::kMarking, false);
        }
    }

    engine::Scene& scene_;
    const GridLayout& g_;
    engine::GameObject* root_;
};

}  // namespace

engine::GameObject* GridDistrict::Build(engine::Scene& scene, const GridLayout& layout) {
    return Builder(scene, layout).Run();
}
