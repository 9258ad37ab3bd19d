#include "content/GridNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

using Arm = GridLayout::Arm;

namespace {

constexpr float kQuarter = 1.57079633f;
// How far a turning car's line keeps from the corner of the pavement: about half a car.
constexpr float kCornerClearance = 1.1f;

Arm Opposite(Arm arm) {
    return static_cast<Arm>((static_cast<int>(arm) + 2) % 4);
}

// Points every `spacing` strictly between `from` and `to`.
std::vector<glm::vec3> Between(glm::vec3 from, glm::vec3 to, float spacing) {
    const int steps = std::max(1, static_cast<int>(std::round(glm::distance(from, to) / spacing)));
    std::vector<glm::vec3> points;
    for (int k = 1; k < steps; ++k) {
        points.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    return points;
}

// A quarter of an ellipse from `p` heading along `in` to `q` heading along `out` (at right angles
// to `in`): its centre lies beside `p` towards `out`, so each lane keeps its own radius.
std::vector<glm::vec3> Turn(glm::vec3 p, glm::vec3 in, glm::vec3 q, glm::vec3 out) {
    const float across = glm::dot(q - p, out);
    const float along = glm::dot(q - p, in);
    const glm::vec3 centre = p + out * across;
    std::vector<glm::vec3> points;
    for (int k = 1; k <= GridNetwork::kTurnPoints; ++k) {
        const float t = kQuarter * static_cast<float>(k) / (GridNetwork::kTurnPoints + 1);
        points.push_back(centre - out * (across * std::cos(t)) + in * (along * std::sin(t)));
    }
    return points;
}

class Builder {
public:
    explicit Builder(const GridLayout& layout) : g_(layout) {}

    RoadNetwork Run() {
        Junctions();
        Streets();
        DepotStreet();
        Pavements();
        Railway();
        return std::move(net_);
    }

private:
    using Key = std::tuple<int, int, int, int>;

    size_t CarNode(std::map<Key, size_t>& nodes, Key key, glm::vec3 position) {
        auto [it, added] = nodes.try_emplace(key, 0);
        if (added) {
            it->second = net_.AddNode(position, true, false, false);
        }
        return it->second;
    }
    size_t Entry(int i, int j, Arm arm, int lane) {
        return CarNode(entries_, {i, j, static_cast<int>(arm), lane}, g_.ArmEntry(i, j, arm, lane));
    }
    size_t Exit(int i, int j, Arm arm, int lane) {
        const size_t node =
            CarNode(exits_, {i, j, static_cast<int>(arm), lane}, g_.ArmExit(i, j, arm, lane));
        return node;
    }

    void Junctions() {
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                for (Arm from : GridLayout::kArms) {
                    if (!g_.HasArm(i, j, from)) {
                        continue;
                    }
                    for (int lane = 0; lane < g_.lanesPerDirection; ++lane) {
                        for (Arm to : GridNetwork::Turns(g_, i, j, from, lane)) {
                            TurnLine(i, j, from, to, lane);
                        }
                    }
                }
            }
        }
    }

    void TurnLine(int i, int j, Arm from, Arm to, int lane) {
        const size_t start = Entry(i, j, from, lane);
        const size_t end = Exit(i, j, to, lane);
        const glm::vec3 p = net_.nodes[start].position;
        const glm::vec3 q = net_.nodes[end].position;
        const glm::vec3 in = -GridLayout::Direction(from);
        const glm::vec3 out = GridLayout::Direction(to);
        if (to == Opposite(from)) {
            net_.AddLine(start, end, {(p + q) / 2.0f});
        } else if (glm::distance(out, GridLayout::RightOf(in)) < 0.01f) {
            net_.AddLine(start, end, RightTurn(g_.Junction(i, j), in, out, lane));
        } else {
            net_.AddLine(start, end, Turn(p, in, q, out));
        }
    }

    // A right turn hugs the kerb's corner: straight on into the junction, round an arc that
    // clears the corner by kCornerClearance, straight out. Rounded from the stop line, the turn
    // of a kerb lane would sweep the car over the corner of the pavement.
    std::vector<glm::vec3> RightTurn(glm::vec3 c, glm::vec3 in, glm::vec3 out, int lane) const {
        const float h = g_.Half();
        const float offset = g_.LaneOffset(lane);
        const float room = (h - offset - kCornerClearance) / (std::sqrt(2.0f) - 1.0f);
        const float reach = h + std::clamp(room, 0.0f, g_.Setback() - h - 0.5f);
        const glm::vec3 into = c + out * offset - in * reach;
        const glm::vec3 away = c + out * reach - in * offset;
        std::vector<glm::vec3> points{into};
        const std::vector<glm::vec3> arc = Turn(into, in, away, out);
        points.insert(points.end(), arc.begin(), arc.end());
        points.push_back(away);
        return points;
    }

    void Straight(size_t start, size_t end) {
        net_.AddLine(start, end,
                     Between(net_.nodes[start].position, net_.nodes[end].position,
                             GridNetwork::kStraightSpacing));
    }

    void Streets() {
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                for (int lane = 0; lane < g_.lanesPerDirection; ++lane) {
                    if (i < g_.blocksX) {
                        Straight(Exit(i, j, Arm::East, lane), Entry(i + 1, j, Arm::West, lane));
                        Straight(Exit(i + 1, j, Arm::West, lane), Entry(i, j, Arm::East, lane));
                    }
                    if (j < g_.blocksZ) {
                        Straight(Exit(i, j, Arm::North, lane), Entry(i, j + 1, Arm::South, lane));
                        Straight(Exit(i, j + 1, Arm::South, lane), Entry(i, j, Arm::North, lane));
                    }
                }
            }
        }
        for (const auto& [key, node] : exits_) {
            net_.TrafficCarWayPointList.push_back(node);
        }
    }

    // Out over the railway, once round the turning pad in front of the gate (the centre on the
    // driver's left), and back.
    void DepotStreet() {
        const int i = g_.blocksX;
        const int j = g_.railwayStreet;
        const glm::vec3 pad = g_.PadCentre();
        const float radius = g_.PadRadius() - 2.0f;
        const float railGap = GridNetwork::kCrossingClearance + 1.0f;
        for (int lane = 0; lane < g_.lanesPerDirection; ++lane) {
            const float offset = g_.LaneOffset(lane);
            const float reach = std::sqrt(radius * radius - offset * offset);
            const size_t out = Exit(i, j, Arm::East, lane);
            const size_t back = Entry(i, j, Arm::East, lane);
            const float zOut = net_.nodes[out].position.z;
            const float zBack = net_.nodes[back].position.z;
            const size_t waitOut =
                net_.AddNode({g_.TrackX() - railGap, 0, zOut}, true, false, false);
            const size_t waitBack =
                net_.AddNode({g_.TrackX() + railGap, 0, zBack}, true, false, false);
            const size_t loopIn = net_.AddNode({pad.x - reach, 0, zOut}, true, false, false);
            const size_t loopOut = net_.AddNode({pad.x - reach, 0, zBack}, true, false, false);
            Straight(out, waitOut);
            Straight(waitOut, loopIn);
            const float from = std::atan2(zOut - pad.z, -reach);
            const float to = std::atan2(zBack - pad.z, -reach);
            const float sweep = to - from;  // the long way round, rising
            std::vector<glm::vec3> loop;
            const int steps = 16;
            for (int k = 1; k < steps; ++k) {
                const float a = from + sweep * static_cast<float>(k) / steps;
                loop.push_back(pad + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius);
            }
            net_.AddLine(loopIn, loopOut, loop);
            Straight(loopOut, waitBack);
            Straight(waitBack, back);
        }
    }

    // Pedestrians walk round each junction from corner to corner of its pavements.
    size_t Corner(int i, int j, int sx, int sz) {
        auto [it, added] = corners_.try_emplace({i, j, sx, sz}, 0);
        if (added) {
            const float d = g_.Half() + g_.pavementWidth / 2.0f;
            it->second = net_.AddNode(g_.Junction(i, j) + glm::vec3(sx * d, 0.0f, sz * d), false,
                                      true, false);
            net_.PedestriansWayPointList.push_back(it->second);
        }
        return it->second;
    }

    void Walk(size_t a, size_t b) {
        Straight(a, b);
        Straight(b, a);
    }

    void Pavements() {
        // The corners on either side of each arm, clockwise: north lies between NW and NE.
        const int sides[4][4] = {{-1, 1, 1, 1}, {1, 1, 1, -1}, {1, -1, -1, -1}, {-1, -1, -1, 1}};
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                // Over the zebra where the arm is, round the kerb where it is not.
                for (Arm arm : GridLayout::kArms) {
                    const int* s = sides[static_cast<int>(arm)];
                    Walk(Corner(i, j, s[0], s[1]), Corner(i, j, s[2], s[3]));
                }
                if (i < g_.blocksX) {
                    Walk(Corner(i, j, 1, 1), Corner(i + 1, j, -1, 1));
                    Walk(Corner(i, j, 1, -1), Corner(i + 1, j, -1, -1));
                }
                if (j < g_.blocksZ) {
                    Walk(Corner(i, j, 1, 1), Corner(i, j + 1, 1, -1));
                    Walk(Corner(i, j, -1, 1), Corner(i, j + 1, -1, -1));
                }
            }
        }
    }

    void Railway() {
        const size_t south = net_.AddNode({g_.TrackX(), 0, g_.TrackMinZ()}, false, false, true);
        const size_t north = net_.AddNode({g_.TrackX(), 0, g_.TrackMaxZ()}, false, false, true);
        Straight(south, north);
        Straight(north, south);
        net_.TrainWayPointList = {south, north};
    }

    const GridLayout& g_;
    RoadNetwork net_;
    std::map<Key, size_t> entries_;
    std::map<Key, size_t> exits_;
    std::map<Key, size_t> corners_;
};

}  // namespace

std::vector<Arm> GridNetwork::Turns(const GridLayout& layout, int i, int j, Arm from, int lane) {
    const auto towards = [from](int quarters) {
        return static_cast<Arm>((static_cast<int>(from) + quarters) % 4);
    };
    // Entering from `from` the car travels against it: its right is one quarter on from `from`
    // the other way round, the straight on two, its left three.
    const Arm left = towards(1);
    const Arm straight = towards(2);
    const Arm right = towards(3);
    std::vector<Arm> all;
    for (Arm to : {right, straight, left}) {
        if (layout.HasArm(i, j, to)) {
            all.push_back(to);
        }
    }
    if (layout.lanesPerDirection == 1) {
        return all;
    }
    const Arm turn = lane == 0 ? right : left;
    std::vector<Arm> own;
    for (Arm to : all) {
        if (to == straight || to == turn) {
            own.push_back(to);
        }
    }
    return own.empty() ? all : own;
}

RoadNetwork GridNetwork::Build(const GridLayout& layout) {
    return Builder(layout).Run();
}
