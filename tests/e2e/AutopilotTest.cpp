// The real program plays the first pack by itself, headless, with only the player's controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MissionRewards.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Whether `text` starts like `pattern`, where each '%' stands for a positive number.
bool StartsLike(const std::string& text, const std::string& pattern) {
    size_t t = 0;
    for (char p : pattern) {
        if (p == '%') {
            if (t >= text.size() || text[t] < '1' || text[t] > '9') {
                return false;
            }
            while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) {
                ++t;
            }
        } else if (t >= text.size() || text[t++] != p) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Autopilot, PlaysBothPacksLevelByLevelWithoutAMistake) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    fs::path folder =
        fs::temp_directory_path() / ("busgame-autopilot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string save = (folder / "save.db").string();

    // Level by level: each run starts at the menu on the selected level, plays it, and stops on
    // the result screen. The leg's time left must not have run out (legTimeLeft >= 0).
    const char* script =
        "until scene 2 15\n"
        "until levelState InGame 5\n"
        "until winShown true 1500\n"
        "expect panel GAME_SCREEN_WIN\n"
        "expect stopsToGo 0\n";
    std::ofstream(folder / "level.txt") << script;
    const std::string expectedLevels[] = {
        "0#0#0:1|0=1_1_%|1=1_0_0|2=0_0_0#",
        "0#1#0:1|0=1_1_%|1=1_1_%|2=1_0_0#",
        "0#2#0:1|0=1_1_%|1=1_1_%|2=1_1_%#",
    };
    long money = 0;
    const std::map<long, long> rewards = MissionRewards();
    size_t played = 0;  // missions completed in the runs before
    // A fixed seed puts the lights and trains where they were the last time, so a run that goes
    // wrong can be replayed with the same command.
    const std::string seed = "--seed 1";
    // The first pack's three levels, then the second pack's two.
    for (int run = 0; run < 5; ++run) {
        const int pack = run < 3 ? 0 : 1;
        const int level = run < 3 ? run : run - 3;
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
        int code = 0;
        const std::string state =
            RunProgram("--headless --autopilot " + seed + " --save '" + save + "' --script '" +
                           (folder / "level.txt").string() + "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << "level " << level << ": " << state;
        EXPECT_EQ(Field(state, "levelPackIndex"), pack) << state;
        EXPECT_EQ(Field(state, "levelIndex"), level) << state;
        EXPECT_EQ(Field(state, "mistakes"), 0) << state;
        EXPECT_GE(Field(state, "legTimeLeft"), 0) << state;
        // The streets stay as busy as the groups ask for, whatever the bus ran into on the way.
        for (const char* kind : {"cars", "pedestrians"}) {
            EXPECT_GE(Field(state, kind), 10) << kind << ": " << state;
            EXPECT_LE(Field(state, kind), 20) << kind << ": " << state;
        }
        const long gold = Field(state, "resultGold");
        EXPECT_GT(gold, 0) << state;
        // Missions completed in this run pay on top of the level.
        const std::vector<long> completed = ListField(state, "playedMissions");
        ASSERT_GE(completed.size(), played) << state;
        long missionGold = 0;
        for (size_t i = played; i < completed.size(); ++i) {
            missionGold += rewards.at(completed[i]);
        }
        played = completed.size();
        EXPECT_EQ(Field(state, "money"), money + gold + missionGold)
            << "money rises by the level's gold and the missions' rewards: " << state;
        money += gold + missionGold;

        const std::string dump = RunProgram("--save '" + save + "' --dump-save", &code);
        EXPECT_NE(dump.find("Money=" + std::to_string(money) + "\n"), std::string::npos) << dump;
        if (pack != 0) {
            continue;
        }
        // Completed levels keep their best score; the next level is unlocked.
        std::string expected = expectedLevels[level];
        size_t at = dump.find("LevelSaveData=");
        ASSERT_NE(at, std::string::npos);
        std::string line = dump.substr(at + 14, dump.find('\n', at) - at - 14);
        EXPECT_TRUE(StartsLike(line, expected)) << line;
        if (level == 0) {
            EXPECT_NE(line.find("0=1_1_" + std::to_string(gold) + "|"), std::string::npos) << line;
        }
    }
    fs::remove_all(folder);
}
