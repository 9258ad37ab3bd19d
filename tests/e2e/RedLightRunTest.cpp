// The bus driven from the depot straight over the first junction without stopping: where its
// light happens to be red at the start that is one red-light mistake with its fine, never more;
// where it is green, none. A car in the way may stop the bus short of the junction or beyond it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace fs = std::filesystem;

TEST(RedLightRun, DrivingThroughTheJunctionOnRedIsOneMistakeAndOnGreenNone) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-red-light-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Into the first level, past the welcome page, full gas west over the crossing and the
    // junction (the lights start at random, the seed decides which), then rolling on.
    std::ofstream(folder / "run.txt") << "click PlayButton\nclick LevelButton0\nwait 1.5\ntap\n"
                                         "until scene 2 5\nkey escape\n"
                                         "holdkey W\nwait 9\nreleasekey W\nwait 3\n";
    int red = 0;
    int green = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string save = (folder / ("s" + std::to_string(seed) + ".db")).string();
        int code = 0;
        const std::string state =
            RunProgram("--headless --seed " + std::to_string(seed) + " --save '" + save +
                           "' --script '" + (folder / "run.txt").string() + "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << state;
        const long mistakes = Field(state, "mistakes");
        ASSERT_TRUE(mistakes == 0 || mistakes == 1) << state;
        // The first level is easy: a red light costs 20 gold (and happiness).
        EXPECT_EQ(Field(state, "gold"), mistakes == 1 ? -20 : 0) << state;
        // A run without a mistake counts as green only where the bus got through at speed: on
        // the busy street it may have run into a car before the junction (or after it).
        if (mistakes == 1) {
            ++red;
        } else if (Field(state, "speed") > 20) {
            ++green;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    fs::remove_all(folder);
}
