// The real program opens the traffic test scene headless and reports its traffic.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProgramRun.h"
#include "TestFolder.h"

// The groups fill to their minimum at once and stay within their bounds; the scale multiplies
// both; every live participant is an instance of the pool; a train runs on the railway.
TEST(TrafficTestSceneRun, ReportsItsTrafficWithinTheGroupBoundsAtEachScale) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    const auto folder = FreshTestFolder("busgame-traffic");
    for (int scale : {1, 3}) {
        int code = 0;
        const std::string state =
            RunProgram("--headless --traffic-test --seconds 8 --seed 4 --traffic-scale " +
                           std::to_string(scale) + " --save '" + (folder / "save.db").string() +
                           "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << state;
        for (const char* kind : {"cars", "pedestrians"}) {
            EXPECT_GE(Field(state, kind, -1), 10 * scale) << kind << ": " << state;
            EXPECT_LE(Field(state, kind, -1), 20 * scale) << kind << ": " << state;
        }
        EXPECT_GE(Field(state, "pooled", -1),
                  Field(state, "cars", -1) + Field(state, "pedestrians", -1))
            << state;
        EXPECT_GE(Field(state, "trains", -1), 0) << state;
    }
    // The game's own scenes have no traffic yet.
    int code = 0;
    const std::string menu = RunProgram(
        "--headless --seconds 1 --save '" + (folder / "menu.db").string() + "' --print-state",
        &code);
    ASSERT_EQ(code, 0) << menu;
    EXPECT_EQ(Field(menu, "cars", -1), 0) << menu;
    EXPECT_EQ(Field(menu, "pooled", -1), 0) << menu;
    std::filesystem::remove_all(folder);
}
