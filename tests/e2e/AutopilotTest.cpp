// The real program plays every pack by itself, headless, with only the player's controls: each
// pack level by level, every level won without a mistake and with a fifth to two fifths of each
// leg's time to spare. One test per pack, each with its own save, so the packs run side by side.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "MissionRewards.h"
#include "ProgramRun.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// What the spare time of every leg must come to, as a share of the time it was given: enough
// that a player driving as carefully as the autopilot makes it, little enough that it is a race.
constexpr double kLeastSpare = 0.20;
constexpr double kMostSpare = 0.40;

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

// The (left, given) pairs of a --print-state "legSpare":[[l,g],...] list.
std::vector<std::pair<double, double>> LegSpare(const std::string& state) {
    std::vector<std::pair<double, double>> legs;
    const std::string label = "\"legSpare\":[";
    size_t at = state.find(label);
    if (at == std::string::npos) {
        return legs;
    }
    at += label.size();
    double left = 0.0;
    double given = 0.0;
    int used = 0;
    while (std::sscanf(state.c_str() + at, "[%lf,%lf]%n", &left, &given, &used) == 2) {
        legs.emplace_back(left, given);
        at += static_cast<size_t>(used);
        if (at < state.size() && state[at] == ',') {
            ++at;
        }
    }
    return legs;
}

struct ShippedLevel {
    std::string name;
    std::vector<std::string> stops;
};

// The shipped pack's levels, as packs.json lists them.
std::vector<ShippedLevel> PackLevels(int pack) {
    std::ifstream in(std::string(BUSGAME_DATA_DIR) + "/packs.json");
    const nlohmann::json data = nlohmann::json::parse(in);
    std::vector<ShippedLevel> levels;
    for (const auto& level : data.at("packs").at(static_cast<size_t>(pack)).at("levels")) {
        ShippedLevel shipped{level.at("name").get<std::string>(), {}};
        for (const auto& leg : level.at("legs")) {
            shipped.stops.push_back(leg.at("stop").get<std::string>());
        }
        levels.push_back(std::move(shipped));
    }
    return levels;
}

// A save past the tutorial (the first route of the first pack won) that has chosen the first
// level of `pack`, written the way any SQLite tool would.
void MakeSaveOnPack(const fs::path& save, int pack) {
    int code = 0;
    RunProgram("--headless --frames 2 --save '" + save.string() + "'", &code);
    ASSERT_EQ(code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO kv(key, value) VALUES('LevelSaveData', '" +
                            std::to_string(pack) + "#0#0:1|0=1_1_100|1=1_0_0');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The value of `key` in a --dump-save listing.
std::string Dumped(const std::string& dump, const std::string& key) {
    const size_t at = dump.find(key + "=");
    if (at == std::string::npos) {
        return {};
    }
    const size_t from = at + key.size() + 1;
    return dump.substr(from, dump.find('\n', from) - from);
}

class AutopilotPack : public ::testing::TestWithParam<int> {};

}  // namespace

// The first pack starts from a fresh save, tutorial and all; the others from a save that has
// just chosen them.
TEST_P(AutopilotPack, WinsEveryLevelWithoutAMistakeAndWithTimeToSpare) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    const int pack = GetParam();
    const fs::path folder = FreshTestFolder("busgame-autopilot");
    const std::string save = (folder / "save.db").string();
    if (pack > 0) {
        MakeSaveOnPack(save, pack);
    }
    const std::vector<ShippedLevel> levels = PackLevels(pack);
    ASSERT_GE(levels.size(), 5u);

    // Level by level: each run starts at the menu on the selected level, plays it, and stops on
    // the result screen.
    const char* script =
        "until scene 2 15\n"
        "until levelState InGame 5\n"
        "until winShown true 3000\n"
        "expect panel GAME_SCREEN_WIN\n"
        "expect stopsToGo 0\n";
    std::ofstream(folder / "level.txt") << script;
    int code = 0;
    long money =
        std::strtol(Dumped(RunProgram("--save '" + save + "' --dump-save", &code), "Money").c_str(),
                    nullptr, 10);
    const std::map<long, long> rewards = MissionRewards();
    size_t played = 0;  // missions completed in the runs before
    // A fixed seed puts the lights and trains where they were the last time, so a run that goes
    // wrong can be replayed with the same command.
    const std::string seed = "--seed 1";
    for (size_t level = 0; level < levels.size(); ++level) {
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level) + " (" +
                     levels[level].name + ")");
        const std::string state =
            RunProgram("--headless --autopilot " + seed + " --save '" + save + "' --script '" +
                           (folder / "level.txt").string() + "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << state;
        EXPECT_EQ(Field(state, "levelPackIndex"), pack) << state;
        EXPECT_EQ(Field(state, "levelIndex"), static_cast<long>(level)) << state;
        EXPECT_EQ(Field(state, "mistakes"), 0) << state;

        // Every leg reached with its share of time to spare, each printed for whoever tunes the
        // times (scripts/leg-times reads these lines).
        const auto spare = LegSpare(state);
        const std::vector<std::string>& stops = levels[level].stops;
        ASSERT_EQ(spare.size() + 1, stops.size()) << state;
        for (size_t leg = 0; leg < spare.size(); ++leg) {
            const auto [left, given] = spare[leg];
            const double share = given > 0.0 ? left / given : 0.0;
            std::printf(
                "leg spare: pack %d level %zu leg %zu (%s to %s): %.2f of %.2f s (%.1f %%)\n", pack,
                level, leg + 1, stops[leg].c_str(), stops[leg + 1].c_str(), left, given,
                100.0 * share);
            EXPECT_GE(share, kLeastSpare) << stops[leg] << " to " << stops[leg + 1];
            EXPECT_LE(share, kMostSpare) << stops[leg] << " to " << stops[leg + 1];
        }
        std::fflush(stdout);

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
        EXPECT_EQ(Dumped(dump, "Money"), std::to_string(money)) << dump;
        // The won level keeps its score and the next one of the pack is open; the selection
        // stays on the won level until the player goes on.
        const std::string progress = Dumped(dump, "LevelSaveData");
        std::string expected = std::to_string(pack) + "#" + std::to_string(level) + "#";
        ASSERT_TRUE(StartsLike(progress, expected)) << progress;
        std::string entry = std::to_string(pack) + ":1";
        for (size_t l = 0; l < levels.size(); ++l) {
            entry += "|" + std::to_string(l) + "=" +
                     (l <= level       ? "1_1_%"
                      : l == level + 1 ? "1_0_0"
                                       : "0_0_0");
        }
        const size_t at = progress.find("#" + std::to_string(pack) + ":");
        ASSERT_NE(at, std::string::npos) << progress;
        EXPECT_TRUE(StartsLike(progress.substr(at + 1), entry)) << progress << " vs " << entry;
        if (level == 0) {
            EXPECT_NE(progress.find("|0=1_1_" + std::to_string(gold) + "|", at), std::string::npos)
                << progress;
        }
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EachPack, AutopilotPack, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& packInfo) {
                             return "Pack" + std::to_string(packInfo.param);
                         });
