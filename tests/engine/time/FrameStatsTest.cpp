#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FrameStats;

TEST(FrameStats, PercentilesAreNearestRankOfTheFramesAfterTheWarmUp) {
    struct Case {
        const char* name;
        size_t warmUp;
        std::vector<double> frames;
        FrameStats::Summary expected;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) {
        hundred.push_back(i);
    }
    // The warm-up frames are the slow ones and must not show.
    std::vector<double> slowStart = {500.0, 400.0, 3.0, 1.0, 2.0};
    const Case cases[] = {
        {"no frames", 120, {}, {0, 0, 0, 0, 0}},
        {"fewer frames than the warm-up", 120, {5.0, 6.0, 7.0}, {0, 0, 0, 0, 0}},
        {"as many frames as the warm-up", 3, {5.0, 6.0, 7.0}, {0, 0, 0, 0, 0}},
        {"a single frame", 0, {2.5}, {1, 2.5, 2.5, 2.5, 2.5}},
        {"one frame past the warm-up", 2, {9.0, 9.0, 0.25}, {1, 0.25, 0.25, 0.25, 0.25}},
        {"slow warm-up left out", 2, slowStart, {3, 2.0, 3.0, 3.0, 3.0}},
        {"one to a hundred", 0, hundred, {100, 50.0, 90.0, 99.0, 100.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStats stats(c.warmUp);
        for (double ms : c.frames) {
            stats.Add(ms);
        }
        const FrameStats::Summary s = stats.Summarize();
        EXPECT_EQ(s.frames, c.expected.frames);
        EXPECT_DOUBLE_EQ(s.p50, c.expected.p50);
        EXPECT_DOUBLE_EQ(s.p90, c.expected.p90);
        EXPECT_DOUBLE_EQ(s.p99, c.expected.p99);
        EXPECT_DOUBLE_EQ(s.max, c.expected.max);
    }
}

TEST(FrameStats, LineHasOneStableFormatAndMarksAnEmptyRun) {
    EXPECT_EQ(FrameStats::Line("frame_ms", {54000, 0.412, 0.52, 0.801, 1.9}),
              "frame_ms p50=0.412 p90=0.520 p99=0.801 max=1.900 frames=54000");
    EXPECT_EQ(FrameStats::Line("traffic_ms", {}), "traffic_ms p50=- p90=- p99=- max=- frames=0");
}
