#include "content/RouteFinder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A square block driven anticlockwise (a left turn at every corner), and a line going the other
// way along the bottom that leads nowhere near it.
RoadNetwork Block(float side) {
    RoadNetwork net;
    const size_t a = net.AddNode({0, 0, 0}, true, false, false);
    const size_t b = net.AddNode({side, 0, 0}, true, false, false);
    const size_t c = net.AddNode({side, 0, side}, true, false, false);
    const size_t d = net.AddNode({0, 0, side}, true, false, false);
    net.AddLine(a, b);
    net.AddLine(b, c);
    net.AddLine(c, d);
    net.AddLine(d, a);
    const size_t e = net.AddNode({side, 0, -5}, true, false, false);
    const size_t f = net.AddNode({0, 0, -5}, true, false, false);
    net.AddLine(e, f);
    return net;
}

glm::vec3 Near(const RouteFinder::Route& route, glm::vec3 place) {
    glm::vec3 best = route.points.front();
    for (const glm::vec3& p : route.points) {
        if (glm::distance(p, place) < glm::distance(best, place)) {
            best = p;
        }
    }
    return best;
}

}  // namespace

TEST(RouteFinder, FollowsTheLanesTheWayTheyDriveWithEvenlySpacedPoints) {
    const RoadNetwork net = Block(40.0f);
    const RouteFinder routes(net);
    // From the middle of the bottom (heading +X) to the middle of the left side (heading -Z):
    // three quarters of the way round, not back along the bottom.
    const RouteFinder::Route route =
        routes.Find({20, 0, 0.5f}, {1, 0, 0}, {0.3f, 0, 20}, {0, 0, -1}, 1.0f);
    ASSERT_FALSE(route.Empty());
    EXPECT_NEAR(static_cast<float>(route.goal), 20.0f + 40.0f + 40.0f + 20.0f, 1.5f);
    EXPECT_LT(glm::distance(route.points[route.goal], glm::vec3(0, 0, 20)), 0.6f);
    // On past the place to the end of its line, so there is road to look at.
    EXPECT_LT(glm::distance(route.points.back(), glm::vec3(0, 0, 0)), 0.01f);
    for (size_t k = 1; k + 1 < route.points.size(); ++k) {
        EXPECT_NEAR(glm::distance(route.points[k - 1], route.points[k]), 1.0f, 1e-3f) << k;
    }
}

TEST(RouteFinder, FindsNothingOffTheLanesOrAgainstThem) {
    const RoadNetwork net = Block(40.0f);
    const RouteFinder routes(net);
    struct Case {
        const char* name;
        glm::vec3 from, facing;
    };
    const Case cases[] = {
        {"far from every lane", {20, 0, 20}, {1, 0, 0}},
        {"facing against the lane", {20, 0, 0}, {-1, 0, 0}},
        {"facing across the lane", {20, 0, 0}, {0, 0, 1}},
        {"facing nowhere", {20, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(routes.Find(c.from, c.facing, {0, 0, 20}, {0, 0, -1}).Empty());
    }
    // The bottom's other lane leads nowhere near the block.
    EXPECT_TRUE(routes.Find({20, 0, -5}, {-1, 0, 0}, {0, 0, 20}, {0, 0, -1}).Empty());
}

TEST(RouteFinder, LeavesOutLinesThatTurnTighterThanItsVehicleCan) {
    // From S to T the short way has a sharp kink; the long way round by M bends only where its
    // lines meet.
    RoadNetwork net;
    const size_t r = net.AddNode({-20, 0, 0}, true, false, false);
    const size_t s = net.AddNode({0, 0, 0}, true, false, false);
    const size_t m = net.AddNode({0, 0, 20}, true, false, false);
    const size_t t = net.AddNode({20, 0, 20}, true, false, false);
    const size_t u = net.AddNode({40, 0, 20}, true, false, false);
    net.AddLine(r, s);
    net.AddLine(s, t, {{19, 0, 0}, {19.6f, 0, 0.4f}, {20, 0, 1}});
    net.AddLine(s, m);
    net.AddLine(m, t);
    net.AddLine(t, u);
    const glm::vec3 from{-10, 0, 0}, facing{1, 0, 0}, to{30, 0, 20}, onward{1, 0, 0};
    const RouteFinder::Route any = RouteFinder(net).Find(from, facing, to, onward);
    const RouteFinder::Route bus = RouteFinder(net, 10.0f).Find(from, facing, to, onward);
    ASSERT_FALSE(any.Empty());
    ASSERT_FALSE(bus.Empty());
    EXPECT_LT(glm::distance(Near(any, {19.6f, 0, 0.4f}), {19.6f, 0, 0.4f}), 1.0f);
    EXPECT_LT(glm::distance(Near(bus, {0, 0, 10}), {0, 0, 10}), 0.01f);
    EXPECT_LT(RouteFinder::TightestRadius(net.Path(net.lines[1])), 2.0f);
    EXPECT_EQ(RouteFinder::TightestRadius({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}),
              std::numeric_limits<float>::infinity());
}

TEST(RouteFinder, KeepsClearOfPlacesToAvoidUnlessNoOtherWayLeads) {
    // From A through S to T and on to B: straight on, or round by M, a little longer.
    RoadNetwork net;
    const size_t a = net.AddNode({0, 0, -20}, true, false, false);
    const size_t s = net.AddNode({0, 0, 0}, true, false, false);
    const size_t m = net.AddNode({20, 0, 20}, true, false, false);
    const size_t t = net.AddNode({0, 0, 40}, true, false, false);
    const size_t b = net.AddNode({0, 0, 60}, true, false, false);
    net.AddLine(a, s);
    net.AddLine(s, t);
    net.AddLine(s, m);
    net.AddLine(m, t);
    net.AddLine(t, b);
    const RouteFinder routes(net);
    const float straight = 60.0f;
    const float round = 20.0f + 2.0f * std::sqrt(800.0f);
    struct Case {
        const char* name;
        std::vector<glm::vec3> avoid;
        float length;  // from the start to the place driven to
    };
    const Case cases[] = {
        {"nothing in the way", {}, straight},
        {"a car beside the straight way", {{3, 0, 20}}, round},
        {"a car off both ways", {{-8, 0, 20}}, straight},
        {"cars on both ways", {{0, 0, 20}, {10, 0, 10}}, straight},
        // Where the vehicle is and where it goes, there is no other way.
        {"a car on the way's first line", {{0, 0, -5}}, straight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteFinder::Route route =
            routes.Find({0, 0, -10}, {0, 0, 1}, {0, 0, 50}, {0, 0, 1}, 1.0f, 6.0f, c.avoid);
        ASSERT_FALSE(route.Empty());
        EXPECT_NEAR(static_cast<float>(route.goal), c.length, 1.5f);
    }
    // Standing where both ways set out, it takes the one clear of the car.
    const glm::vec3 fork{0, 0, 1};
    const glm::vec3 facing = glm::normalize(glm::vec3(0.2f, 0, 1));
    EXPECT_NEAR(static_cast<float>(routes.Find(fork, facing, {0, 0, 50}, {0, 0, 1}).goal), 49.0f,
                1.5f);
    EXPECT_NEAR(
        static_cast<float>(
            routes.Find(fork, facing, {0, 0, 50}, {0, 0, 1}, 1.0f, 6.0f, {{0, 0, 20}}).goal),
        round - 10.0f - 0.7f, 1.5f);
}
