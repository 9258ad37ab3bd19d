// The steering settings through the real program: chosen in the menu's settings, kept in the
// save, and steering the bus in the next session.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Play(const fs::path& folder, const std::string& name, const std::string& steps,
                 int* code) {
    std::ofstream(folder / name) << steps;
    return RunProgram("--headless --traffic-scale 0 --save '" + (folder / "save.db").string() +
                          "' --script '" + (folder / name).string() + "' --print-state",
                      code);
}

}  // namespace

TEST(SteeringRun, TheSettingsAreKeptAndSteerTheBusInTheNextSession) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    const fs::path folder = FreshTestFolder("busgame-steering");
    const std::string save = (folder / "save.db").string();
    int code = 0;

    // A first launch steers with the arrows at 100 % and writes neither setting.
    std::string out = Play(folder, "first.txt",
                           "expect steeringControl Arrows\n"
                           "expect steeringSensitivity 100\n"
                           "click TutorialSettingsButton\n"
                           "expect popup SETTINGS\n",
                           &code);
    ASSERT_EQ(code, 0) << out;
    std::string dump = RunProgram("--save '" + save + "' --dump-save", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(dump.find("Steering"), std::string::npos) << dump;

    // Chosen in the settings: stored at once.
    out = Play(folder, "choose.txt",
               "click TutorialSettingsButton\n"
               "click SteeringButton\n"
               "expect steeringControl Wheel\n"
               "click SensitivityUpButton\n"
               "click SensitivityUpButton\n"
               "click SensitivityDownButton\n"
               "click SensitivityUpButton\n"
               "expect steeringSensitivity 120\n"
               "click SettingsCloseButton\n",
               &code);
    ASSERT_EQ(code, 0) << out;
    dump = RunProgram("--save '" + save + "' --dump-save", &code);
    ASSERT_EQ(code, 0);
    EXPECT_NE(dump.find("SteeringControl=1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SteeringSensitivity=120\n"), std::string::npos) << dump;

    // The next session drives with them: the wheel instead of the arrows, its half turn at 120 %
    // steering 0.5 x (1.2 - 0.2 x 0.5) = 0.55, and the keys still steer, easing in at 3.6 a
    // second (0.36 after six frames, 0.41 once shaped) and back when let go (0.64, 0.69).
    out = Play(folder, "drive.txt",
               "expect steeringControl Wheel\n"
               "expect steeringSensitivity 120\n"
               "click PlayButton\n"
               "click LevelButton0\n"
               "wait 1.5\n"
               "tap\n"
               "until scene 2 5\n"
               "click TutorialCloseButton\n"
               "until paused false 2\n"
               "turn SteeringWheel 67.5\n"
               "wait 0.2\n"
               "expect steering 0.55\n"
               "release SteeringWheel\n"
               "wait 0.5\n"
               "expect steering 0.00\n"
               "holdkey right\n"
               "frames 6\n"
               "expect steering 0.41\n"
               "wait 1\n"
               "expect steering 1.00\n"
               "releasekey right\n"
               "frames 6\n"
               "expect steering 0.69\n"
               "wait 1\n"
               "expect steering 0.00\n",
               &code);
    EXPECT_EQ(code, 0) << out;

    // The arrows are not on the screen with the wheel chosen.
    out = Play(folder, "arrows.txt",
               "click PlayButton\n"
               "click LevelButton0\n"
               "wait 1.5\n"
               "tap\n"
               "until scene 2 5\n"
               "click TutorialCloseButton\n"
               "hold Left\n",
               &code);
    EXPECT_EQ(code, 3) << out;
    fs::remove_all(folder);
}
