#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

// The value of "key" inside the object "part" of a bench line, or -1 when it is missing.
double PartValue(const std::string& line, const std::string& part, const std::string& key) {
    const size_t at = line.find("\"" + part + "\":{");
    if (at == std::string::npos) {
        return -1.0;
    }
    const size_t value = line.find("\"" + key + "\":", at);
    return value == std::string::npos ? -1.0
                                      : std::strtod(line.c_str() + value + key.size() + 3, nullptr);
}

}  // namespace

// Steady driving (game, traffic and autopilot) allocates nothing on the heap frame after frame.
TEST(BenchRunTest, SteadyDrivingAllocatesNothingPerFrame) {
    int code = -1;
    const std::string line = RunProgram("--bench --headless --seed 1 --frames 600", &code);
    ASSERT_EQ(code, 0) << line;
    EXPECT_EQ(Field(line, "frames"), 600) << line;
    EXPECT_EQ(Field(line, "allocations"), 0) << line;
    EXPECT_GT(Field(line, "objects"), 1000) << line;  // it measured a level, not a menu
    for (const char* part : {"frame_ms", "game_ms", "update_ms", "physics_ms", "traffic_ms",
                             "ui_ms", "autopilot_ms", "render_ms"}) {
        for (const char* key : {"p50", "p99", "max"}) {
            EXPECT_GE(PartValue(line, part, key), 0.0) << part << "." << key << ": " << line;
        }
        EXPECT_LE(PartValue(line, part, "p50"), PartValue(line, part, "max")) << part;
    }
}

TEST(BenchRunTest, RefusesAScriptOrAScreenshot) {
    for (const char* flags :
         {"--bench --headless --script /dev/null", "--bench --screenshot x.png"}) {
        int code = -1;
        RunProgram(flags, &code);
        EXPECT_EQ(code, 2) << flags;
    }
}
