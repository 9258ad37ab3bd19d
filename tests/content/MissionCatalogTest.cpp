/*
 * Checks the mission catalog from two sides. The first test loads the shipped missions and
 * collects their goals, check times and durations in sets, to prove that the data uses the whole
 * range the game can report. The second writes small mission files to a temporary folder and
 * compares the result of Load with the expected message. A refused file must leave the catalog
 * empty.
 */
#include "content/MissionCatalog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/LevelCatalog.h"
#include "missions/Mission.h"

namespace fs = std::filesystem;

namespace {

using Goal = Mission::MissionGoal::TypeOfMissionGoal;

TEST(MissionCatalogTest, TheShippedMissionsCoverEveryGoalAndEveryCheckpointThePlayReports) {
    MissionCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(LevelCatalog::DefaultFolder(), error)) << error;
    ASSERT_GE(catalog.Missions().size(), 12u);
    std::set<Goal> goals;
    std::set<Mission::CheckTime> checks;
    std::set<Mission::Duration> durations;
    int daily = 0;
    for (const auto& mission : catalog.Missions()) {
        for (const auto& goal : mission->AllMissionGoalsOfThisMission) {
            goals.insert(goal.MyTypeOfMission);
        }
        checks.insert(mission->CheckThisMissionAtThisTime);
        durations.insert(mission->TheMissionGoalsShouldBeMatchedDuringThisDuration);
        daily += mission->DailyMission ? 1 : 0;
        EXPECT_GT(mission->MissionRewardInGold(), 0) << mission->NameOfMission;
    }
    // The set counts distinct goal types however many missions share one. None is ruled out
    // separately, since it could otherwise fill the place of a missing type.
    EXPECT_EQ(goals.size(), 14u);
    EXPECT_FALSE(goals.contains(Goal::None));
    // Nothing reports the start of the game, and a mission never checked could never be won.
    EXPECT_EQ(checks, (std::set<Mission::CheckTime>{Mission::CheckTime::CheckDuringGameUpdate,
                                                    Mission::CheckTime::CheckAtEndOfLevelPart,
                                                    Mission::CheckTime::CheckAtEndOfLevel,
                                                    Mission::CheckTime::CheckAtEndOfLevelPack}));
    EXPECT_EQ(durations.size(), 3u);
    EXPECT_GE(daily, 4);
}

TEST(MissionCatalogTest, ABrokenFileIsRefusedWithTheEntryAndNothingIsKept) {
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-missions-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string good =
        R"({"index": 1, "name": "A", "description": "d", "completeDescription": "c",)"
        R"( "check": "CheckAtEndOfLevel", "duration": "Once",)"
        R"( "goals": [{"type": "Less_Than_This_Mistakes", "border": 1}],)"
        R"( "rewards": [{"type": "Gold", "amount": 100}]})";
    // A case with an empty error is one that must load; the others must be refused with a message
    // containing the text. The second case repeats the same valid mission, so the clash is
    // reported at the second entry, missions[1].
    const struct {
        std::string missions;
        std::string error;  // a part of the message
    } cases[] = {
        {"[" + good + "]", ""},
        {"[" + good + "," + good + "]", "missions[1].index: 1 is used twice"},
        {R"([{"index": 2, "name": "B", "description": "d", "completeDescription": "c",)"
         R"( "check": "CheckAtEndOfLevel", "duration": "Once",)"
         R"( "goals": [{"type": "Faster", "border": 1}]}])",
         "missions[0].goals[0].type: \"Faster\" is none of None, Less_Than_This_Mistakes"},
        {R"([{"index": 2, "name": "B", "description": "d", "completeDescription": "c",)"
         R"( "check": "Sometimes", "duration": "Once"}])",
         "missions[0].check: \"Sometimes\" is none of"},
        {R"([{"index": 2, "name": "B", "description": "d", "completeDescription": "c",)"
         R"( "check": "CheckAtEndOfLevel", "duration": "Once", "needsPlayed": [7]}])",
         "missions[0].needsPlayed[0]: no mission has the index 7"},
        {R"([{"index": 2, "name": "B", "description": "d", "completeDescription": "c",)"
         R"( "check": "CheckAtEndOfLevel", "duration": "Once",)"
         R"( "rewards": [{"type": "Gold", "amount": -5}]}])",
         "missions[0].rewards[0].amount: must be between 0 and"},
        {"[", "missions.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before Load. The text is wrapped in an object here, which turns the last case into
        // {"missions": [} and so breaks the JSON.
        std::ofstream(folder / "missions.json") << R"({"missions": )" << c.missions << "}";
        MissionCatalog catalog;
        std::string error;
        const bool loaded = catalog.Load(folder.string(), error);
        EXPECT_EQ(loaded, c.error.empty()) << c.missions;
        // Searching for an empty text succeeds at position 0, so this line also holds for the case
        // that loads.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(catalog.Missions().size(), loaded ? 1u : 0u);
    }
    // The loop uses EXPECT, which does not leave the test, so the folder is removed even after a
    // failed case.
    fs::remove_all(folder);
}

}  // namespace
