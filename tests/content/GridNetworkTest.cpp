/*
 * Checks the road network that GridNetwork::Build makes from a grid layout by walking its lines. A
 * line's kind is read from its start node, which allows cars, pedestrians or trains, and its path
 * is sampled point by point against the areas the layout gives for roads and crossings. Most tests
 * run over two layouts, with one lane and with two lanes each way. Several count what they
 * checked, so that a filter which skips everything cannot pass unnoticed.
 */
#include "content/GridNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/LevelCatalog.h"

using Arm = GridLayout::Arm;

namespace {

GridLayout Shipped() {
    GridLayout layout;
    std::string error;
    EXPECT_TRUE(layout.Load(LevelCatalog::DefaultFolder(), error)) << error;
    return layout;
}

// The shipped grid and one with two lanes each way, where lanes split the turns between them.
std::vector<GridLayout> Layouts() {
    // Changed after loading, so these values do not go through the checks of the file. The wider
    // street leaves each of the four lanes 13 / 4 = 3.25 m, and the railway is set to cross street
    // 2.
    GridLayout twoLanes = Shipped();
    twoLanes.lanesPerDirection = 2;
    twoLanes.streetWidth = 13.0f;
    twoLanes.railwayStreet = 2;
    return {Shipped(), twoLanes};
}

bool InJunction(const GridLayout& g, glm::vec3 p) {
    // Runs up to and including the block count, because a row of four blocks has five junctions.
    for (int i = 0; i <= g.blocksX; ++i) {
        for (int j = 0; j <= g.blocksZ; ++j) {
            const glm::vec3 c = g.Junction(i, j);
            if (std::abs(p.x - c.x) < g.Half() && std::abs(p.z - c.z) < g.Half()) {
                return true;
            }
        }
    }
    return false;
}

bool OnPad(const GridLayout& g, glm::vec3 p) {
    const glm::vec3 pad = g.PadCentre();
    return std::abs(p.x - pad.x) <= g.PadRadius() && std::abs(p.z - pad.z) <= g.PadRadius();
}

// The centre line of the street a point outside the junctions lies on, for travel along `dir`.
std::optional<glm::vec3> CentreUnder(const GridLayout& g, glm::vec3 p, glm::vec3 dir) {
    // One loop serves both sets of streets, which may differ in number, so each branch checks `k`
    // against its own count before using it. The direction of travel picks the set: travel mainly
    // along x looks for a street with a fixed z, and the other way round. A point on no such
    // street gives nothing back.
    for (int k = 0; k <= std::max(g.blocksX, g.blocksZ); ++k) {
        if (std::abs(dir.x) > std::abs(dir.z) && k <= g.blocksZ &&
            std::abs(p.z - g.Junction(0, k).z) < g.Half()) {
            return glm::vec3(p.x, 0.0f, g.Junction(0, k).z);
        }
        if (std::abs(dir.z) > std::abs(dir.x) && k <= g.blocksX &&
            std::abs(p.x - g.Junction(k, 0).x) < g.Half()) {
            return glm::vec3(g.Junction(k, 0).x, 0.0f, p.z);
        }
    }
    return std::nullopt;
}

// The angle of travel in radians, 0 towards +z and a quarter turn towards +x.
float Heading(glm::vec3 a, glm::vec3 b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

// Brings a difference of headings into the range from minus half a turn to half a turn. Going from
// a heading of 3.0 to -3.0 is a small bend, and the raw -6.0 becomes about 0.28.
float Wrapped(float angle) {
    return std::remainder(angle, 2.0f * 3.14159265f);
}

}  // namespace

TEST(GridNetwork, CarLinesKeepToTheRightOfTheStreetTheyAreOn) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        const std::vector<GridLayout::Area> roads = g.Carriageways();
        int checked = 0;
        for (const RoadNetwork::Line& line : net.lines) {
            if (!net.nodes[line.Start].AllowCars) {
                continue;
            }
            const std::vector<glm::vec3> path = net.Path(line);
            for (size_t k = 0; k + 1 < path.size(); ++k) {
                // Never over a pavement, with most of a car's half width to spare.
                for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
                    const glm::vec3 p = path[k] + (path[k + 1] - path[k]) * t;
                    bool onRoad = false;
                    for (const auto& road : roads) {
                        // One road is enough: where streets meet, a point may leave one area while
                        // it is well inside another.
                        onRoad = onRoad || road.Contains(p, -0.7f);
                    }
                    EXPECT_TRUE(onRoad) << "off the road at " << p.x << ", " << p.z;
                }
                const glm::vec3 mid = (path[k] + path[k + 1]) / 2.0f;
                const glm::vec3 dir = glm::normalize(path[k + 1] - path[k]);
                // Inside a junction or on the pad there is no single centre line to keep to the
                // right of, so only the road check above applies there.
                if (InJunction(g, mid) || OnPad(g, mid)) {
                    continue;
                }
                const std::optional<glm::vec3> centre = CentreUnder(g, mid, dir);
                ASSERT_TRUE(centre.has_value()) << "off the streets at " << mid.x << ", " << mid.z;
                // The offset from the centre line, measured towards the right of travel. A car 2.5
                // m to the right gives 2.5, and one on the wrong side gives a negative number.
                EXPECT_GT(glm::dot(mid - *centre, GridLayout::RightOf(dir)), 0.5f)
                    << "on the wrong side at " << mid.x << ", " << mid.z;
                ++checked;
            }
        }
        EXPECT_GT(checked, 500);
    }
}

TEST(GridNetwork, TurnsBendOneWayAQuarterRoundInTravelOrder) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        int turns = 0;
        for (const RoadNetwork::Line& line : net.lines) {
            const std::vector<glm::vec3> path = net.Path(line);
            // The heading of the last piece of the path less that of the first: the net bend,
            // whose sign tells a left turn from a right one.
            const float total =
                Wrapped(Heading(path[path.size() - 2], path.back()) - Heading(path[0], path[1]));
            // Picks out the turns by shape, as a line carries no mark for them: a car line with
            // the point count of a turn, give or take two extra points, and a net bend of more
            // than half a radian, which leaves out straight runs.
            if (!net.nodes[line.Start].AllowCars || std::abs(total) < 0.5f ||
                line.bPoints.size() < GridNetwork::kTurnPoints ||
                line.bPoints.size() > GridNetwork::kTurnPoints + 2) {
                continue;
            }
            ++turns;
            float sum = 0.0f;
            for (size_t k = 0; k + 2 < path.size(); ++k) {
                const float step =
                    Wrapped(Heading(path[k + 1], path[k + 2]) - Heading(path[k], path[k + 1]));
                // Every bend must have the sign of the whole turn. Two points swapped would make
                // the path double back, and the product would go negative.
                EXPECT_GT(step * total, 0.0f) << "a point out of order in a turn";
                sum += step;
            }
            // Adds up the single bends instead of using `total`, which is wrapped and would look
            // the same with a full extra loop in the path. The sum must lie between about 1.27 and
            // 1.87 radians.
            EXPECT_NEAR(std::abs(sum), 3.14159265f / 2.0f, 0.3f);
        }
        EXPECT_GT(turns, 40);
    }
}

TEST(GridNetwork, EveryNodeACarCanReachLetsItGoOn) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        // Only nodes where a car line ends are gathered. A node that cars can leave but never
        // arrive at cannot trap one.
        std::set<size_t> reached;
        for (const RoadNetwork::Line& line : net.lines) {
            if (net.nodes[line.Start].AllowCars && net.nodes[line.End].AllowCars) {
                reached.insert(line.End);
            }
        }
        ASSERT_FALSE(reached.empty());
        for (size_t node : reached) {
            bool onwards = false;
            // One line on to another car node is enough to keep a car moving.
            for (size_t out : net.nodes[node].Lines) {
                onwards = onwards || net.nodes[net.lines[out].End].AllowCars;
            }
            EXPECT_TRUE(onwards) << "a dead end at " << net.nodes[node].position.x << ", "
                                 << net.nodes[node].position.z;
        }
    }
}

TEST(GridNetwork, EveryJunctionOffersEveryTurnButTheUTurn) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        int fourWay = 0;
        int threeWay = 0;
        for (int i = 0; i <= g.blocksX; ++i) {
            for (int j = 0; j <= g.blocksZ; ++j) {
                int arms = 0;
                for (Arm from : GridLayout::kArms) {
                    if (!g.HasArm(i, j, from)) {
                        continue;
                    }
                    ++arms;
                    for (Arm to : GridLayout::kArms) {
                        bool offered = false;
                        // With two lanes the turns are shared out, so a movement counts as offered
                        // when any lane has a line from its entry to the exit of the same lane
                        // number.
                        for (int lane = 0; lane < g.lanesPerDirection; ++lane) {
                            const RoadNetwork::Node* in = net.Find(g.ArmEntry(i, j, from, lane));
                            const RoadNetwork::Node* out = net.Find(g.ArmExit(i, j, to, lane));
                            // An arm that exists must have an entry node in every lane. The exit
                            // may be missing, because `to` also runs over arms this junction
                            // lacks, and nothing may be offered there.
                            ASSERT_NE(in, nullptr);
                            for (size_t l : in->Lines) {
                                offered = offered ||
                                          (out != nullptr && &net.nodes[net.lines[l].End] == out);
                            }
                        }
                        // Compared for equality, so the test catches a missing turn as well as a
                        // line that leads back into the arm it came from.
                        const bool legal = to != from && g.HasArm(i, j, to);
                        EXPECT_EQ(offered, legal)
                            << "junction " << i << "," << j << " from " << static_cast<int>(from)
                            << " to " << static_cast<int>(to);
                    }
                }
                fourWay += arms == 4;
                // Junctions with three arms are needed too: only where an arm is missing does the
                // test see that no line is drawn towards it.
                threeWay += arms == 3;
            }
        }
        EXPECT_GT(fourWay, 0);
        EXPECT_GT(threeWay, 0);
    }
}

TEST(GridNetwork, PedestriansStayOffTheCarriagewayExceptOverTheZebras) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        const std::vector<GridLayout::Area> roads = g.Carriageways();
        const std::vector<GridLayout::Area> zebras = g.Crossings();
        std::vector<std::set<int>> ways(zebras.size());  // directions each zebra is walked
        for (const RoadNetwork::Line& line : net.lines) {
            if (!net.nodes[line.Start].AllowPedestrians) {
                continue;
            }
            EXPECT_TRUE(net.nodes[line.End].AllowPedestrians);
            const std::vector<glm::vec3> path = net.Path(line);
            for (size_t k = 0; k + 1 < path.size(); ++k) {
                const float length = glm::distance(path[k], path[k + 1]);
                // Steps by distance and not by a share of the piece, so long pieces are looked at
                // as closely as short ones: a walk of 10 m gets about 41 points.
                for (float d = 0.0f; d <= length; d += 0.25f) {
                    const glm::vec3 p = path[k] + (path[k + 1] - path[k]) * (d / length);
                    bool onRoad = false;
                    for (const auto& road : roads) {
                        onRoad = onRoad || road.Contains(p);
                    }
                    int zebra = -1;
                    for (size_t z = 0; z < zebras.size(); ++z) {
                        // Stays -1 while no crossing holds the point; otherwise it is the index
                        // that `ways` shares with `zebras`.
                        zebra = zebras[z].Contains(p) ? static_cast<int>(z) : zebra;
                    }
                    EXPECT_TRUE(!onRoad || zebra >= 0) << "on the road at " << p.x << ", " << p.z;
                    if (onRoad && zebra >= 0) {
                        const glm::vec3 dir = path[k + 1] - path[k];
                        // Numbers the four directions by the larger part of the movement: 0 and 1
                        // for east and west along x, 2 and 3 along z. Only points on the road
                        // count, so walking past a crossing on the pavement adds nothing.
                        ways[zebra].insert(std::abs(dir.x) > std::abs(dir.z) ? (dir.x > 0 ? 0 : 1)
                                                                             : (dir.z > 0 ? 2 : 3));
                    }
                }
            }
        }
        for (size_t z = 0; z < zebras.size(); ++z) {
            // Exactly two: one would mean a crossing walked in a single direction, and three or
            // more that somebody also walks along the road on it.
            EXPECT_EQ(ways[z].size(), 2u) << "zebra " << z << " is not walked both ways";
        }
    }
}

TEST(GridNetwork, TheTrainCrossesOnlyTheStreetTheLayoutNames) {
    for (const GridLayout& g : Layouts()) {
        const RoadNetwork net = GridNetwork::Build(g);
        const std::vector<GridLayout::Area> roads = g.Carriageways();
        int trainLines = 0;
        for (const RoadNetwork::Line& line : net.lines) {
            if (!net.nodes[line.Start].AllowTrains) {
                continue;
            }
            ++trainLines;
            const std::vector<glm::vec3> path = net.Path(line);
            // Holds the middle z of every road the track touches. A set keeps each value once,
            // however many sample points fall on the same road.
            std::set<float> crossed;
            for (size_t k = 0; k + 1 < path.size(); ++k) {
                for (float t = 0.0f; t < 1.0f; t += 0.02f) {
                    const glm::vec3 p = path[k] + (path[k + 1] - path[k]) * t;
                    for (const auto& road : roads) {
                        if (road.Contains(p)) {
                            crossed.insert((road.min.y + road.max.y) / 2.0f);
                        }
                    }
                }
            }
            // Floats are compared exactly here, so the middle of the road's area has to come out
            // as the very same number as the junction's z.
            EXPECT_EQ(crossed, std::set<float>{g.Junction(0, g.railwayStreet).z});
        }
        EXPECT_EQ(trainLines, 2);
        // And the cars on that street run over the track.
        bool carsCross = false;
        for (const RoadNetwork::Line& line : net.lines) {
            const std::vector<glm::vec3> path = net.Path(line);
            for (size_t k = 0; k + 1 < path.size() && net.nodes[line.Start].AllowCars; ++k) {
                // The two ends of a piece lie on opposite sides of the track when their offsets
                // have different signs: 3 m on one side and 2 m on the other give -6. The loop's
                // condition leaves out lines that do not start at a car node.
                carsCross =
                    carsCross || (path[k].x - g.TrackX()) * (path[k + 1].x - g.TrackX()) < 0;
            }
        }
        EXPECT_TRUE(carsCross);
    }
}

TEST(GridNetwork, SpawnListsHoldOnlyNodesOfTheirKind) {
    const RoadNetwork net = GridNetwork::Build(Shipped());
    ASSERT_FALSE(net.TrafficCarWayPointList.empty());
    ASSERT_FALSE(net.PedestriansWayPointList.empty());
    // One starting node for each of the two train lines counted in the test above.
    ASSERT_EQ(net.TrainWayPointList.size(), 2u);
    for (size_t node : net.TrafficCarWayPointList) {
        // A starting node needs a line leading out of it as well as the right kind, or whatever is
        // placed there would have nowhere to go.
        EXPECT_TRUE(net.nodes[node].AllowCars && !net.nodes[node].Lines.empty());
    }
    for (size_t node : net.PedestriansWayPointList) {
        EXPECT_TRUE(net.nodes[node].AllowPedestrians && !net.nodes[node].Lines.empty());
    }
    for (size_t node : net.TrainWayPointList) {
        EXPECT_TRUE(net.nodes[node].AllowTrains && !net.nodes[node].Lines.empty());
    }
}
