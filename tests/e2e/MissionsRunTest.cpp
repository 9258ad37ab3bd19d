// The real program offers daily missions day by day and pays the missions a level meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MissionRewards.h"
#include "ProgramRun.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// A fixture for launching the program several times against one save in a folder of the test's
// own. Each launch is a separate process, so what one passes to the next goes through save.db, and
// a test can play through several days by repeating StartAt with a later time. The tests read
// results in two ways: from the state line a run prints, and from the stored mission string of a
// further run that dumps the save.
class MissionsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, so no test runs with an unset
        // binary.
        ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
        folder_ = FreshTestFolder("busgame-missions");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The single quotes are for the shell that RunProgram starts: they keep a path with spaces as
    // one argument.
    std::string Save() const { return "'" + (folder_ / "save.db").string() + "'"; }

    // A start on the main menu at `now`; the state after a second of it.
    std::string StartAt(const std::string& now) {
        int code = 0;
        const std::string state = RunProgram(
            "--headless --frames 60 --save " + Save() + " --now " + now + " --print-state", &code);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_EQ(code, 0) << state;
        return state;
    }

    // Gives the value of the MissionSaveData line in the dump, or an empty string when the key is
    // absent. The exit code is not checked: a dump without the key then fails the callers' prefix
    // checks.
    std::string StoredMissions() {
        int code = 0;
        const std::string dump = RunProgram("--save " + Save() + " --dump-save", &code);
        const size_t at = dump.find("MissionSaveData=");
        if (at == std::string::npos) {
            return {};
        }
        // 16 is the length of "MissionSaveData=", so the result starts after the equals sign and
        // ends before the newline.
        return dump.substr(at + 16, dump.find('\n', at) - at - 16);
    }

    fs::path folder_;
};

// Returns the raw characters up to the next quote, with escapes left as printed. An absent key
// gives "<absent>", which keeps it apart from a key whose text is empty.
std::string TextField(const std::string& state, const std::string& key) {
    const std::string label = "\"" + key + "\":\"";
    const size_t at = state.find(label);
    if (at == std::string::npos) {
        return "<absent>";
    }
    const size_t start = at + label.size();
    return state.substr(start, state.find('"', start) - start);
}

bool Contains(const std::vector<long>& list, long value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TEST_F(MissionsRunTest, OneDailyMissionIsOfferedPerDayAndTheMenuShowsIt) {
    const std::string first = StartAt("2027-01-01T10:00:00");
    const long daily = Field(first, "dailyMission");
    // Field gives -999999 for an absent key, so this also catches a state line without the
    // mission.
    ASSERT_GE(daily, 0) << first;
    EXPECT_TRUE(Contains(ListField(first, "missions"), daily)) << first;
    EXPECT_NE(TextField(first, "dailyMissionBox"), "")
        << "the box is up with the mission: " << first;
    // 4383 days from 1 January 2015 to 1 January 2027.
    EXPECT_EQ(StoredMissions().rfind("4383|", 0), 0u) << StoredMissions();

    // Almost fourteen hours later but on the same date: the offer must come back from the save
    // unchanged.
    const std::string sameDay = StartAt("2027-01-01T23:59:00");
    EXPECT_EQ(Field(sameDay, "dailyMission"), daily) << sameDay;
    EXPECT_EQ(ListField(sameDay, "missions"), ListField(first, "missions")) << sameDay;
    EXPECT_EQ(TextField(sameDay, "dailyMissionBox"), TextField(first, "dailyMissionBox"));

    const std::string nextDay = StartAt("2027-01-02T10:00:00");
    const long second = Field(nextDay, "dailyMission");
    ASSERT_GE(second, 0) << nextDay;
    // The first is still being played, so it cannot be offered again beside itself.
    EXPECT_NE(second, daily) << nextDay;
    const std::vector<long> current = ListField(nextDay, "missions");
    EXPECT_TRUE(Contains(current, daily) && Contains(current, second)) << nextDay;
    // rfind with position 0 can match only at the start, so this is a prefix test: the stored
    // period has moved on by one day, from 4383 to 4384.
    EXPECT_EQ(StoredMissions().rfind("4384|", 0), 0u) << StoredMissions();
}

TEST_F(MissionsRunTest, ALevelThatMeetsMissionsPaysTheirRewardsOnTopAndShowsTheBanner) {
    // Each "until" line ends with its time limit, the longest being for the whole drive to the
    // win.
    std::ofstream(folder_ / "level.txt") << "until scene 2 15\n"
                                            "until levelState InGame 5\n"
                                            "until winShown true 1500\n";
    int code = 0;
    const std::string state = RunProgram(
        "--headless --autopilot --seed 1 --traffic-scale 0 --now 2027-01-01T10:00:00 --save " +
            Save() + " --script '" + (folder_ / "level.txt").string() + "' --print-state",
        &code);
    ASSERT_EQ(code, 0) << state;
    const std::vector<long> played = ListField(state, "playedMissions");
    // Finishing the first route is a mission of its own.
    ASSERT_FALSE(played.empty()) << state;
    const std::map<long, long> rewards = MissionRewards();
    long missionGold = 0;
    for (long index : played) {
        // at() throws for an index missing from the data, which fails the test, whereas
        // PlayedMissionGold counts such an index as 0.
        missionGold += rewards.at(index);
    }
    const long gold = Field(state, "resultGold");
    EXPECT_GT(gold, 0) << state;
    // The save is new, so the money is exactly this level's result plus the mission rewards, and
    // resultGold must not include those rewards.
    EXPECT_EQ(Field(state, "money"), gold + missionGold) << state;
    // The doubled backslash matches the two characters \n as the state line prints them, since
    // TextField does not unescape.
    EXPECT_EQ(TextField(state, "missionBanner").rfind("Mission Completed:\\n", 0), 0u) << state;
    // Stored together: the played missions and the money that paid them.
    EXPECT_EQ(PlayedMissionGold(StoredMissions(), rewards), missionGold) << StoredMissions();
}

TEST_F(MissionsRunTest, TheLevelSelectShowsAsManyRoutesAsThePackHasWithTheLockedOnesLocked) {
    // Each of the three packs: five routes, all but the first locked.
    std::ofstream(folder_ / "select.txt") << "click PlayButton\n"
                                             "expect panel LEVEL_SELECT\n"
                                             "expect levelButtons 5\n"
                                             "expect lockedLevels 4\n"
                                             "click NextPackButton\n"
                                             "expect levelButtons 5\n"
                                             "expect lockedLevels 4\n"
                                             "click NextPackButton\n"
                                             "expect levelButtons 5\n"
                                             "expect lockedLevels 4\n"
                                             "click BackButton\n"
                                             "expect levelButtons 0\n";
    int code = 0;
    const std::string state = RunProgram(
        "--headless --save " + Save() + " --script '" + (folder_ / "select.txt").string() + "'",
        &code);
    // The expectations are checked inside the program by the script, so the exit code carries the
    // verdict.
    EXPECT_EQ(code, 0) << state;
}

// Under the routes, the route of the level to play next, pack by pack, from the shipped data.
TEST_F(MissionsRunTest, TheLevelSelectTellsTheRouteOfTheNextLevel) {
    std::ifstream in(std::string(BUSGAME_DATA_DIR) + "/packs.json");
    const nlohmann::json packs = nlohmann::json::parse(in);
    // Grows by one arrow press per pass. Each launch starts again from the main menu, so pack 2
    // needs two presses in its script.
    std::string script = "click PlayButton\n";
    for (size_t pack = 0; pack < packs.at("packs").size(); ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the program reads it, and the previous pass's text is replaced.
        std::ofstream(folder_ / "describe.txt") << script;
        int code = 0;
        const std::string state =
            RunProgram("--headless --save " + Save() + " --script '" +
                           (folder_ / "describe.txt").string() + "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << state;
        // Level 0 is the expected one because nothing has been completed in this save, hence also
        // "Route 1" below.
        const std::string description =
            packs.at("packs").at(pack).at("levels").at(0).at("description").get<std::string>();
        EXPECT_EQ(TextField(state, "levelDescription"), "Route 1: " + description) << state;
        script += "click NextPackButton\n";
    }
}
