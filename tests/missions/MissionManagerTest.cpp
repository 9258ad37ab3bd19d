// The mission manager: the checkpoints and their groups, the daily and standing missions, the
// rules that allow a mission, completion and its reward, and the manager's string.

#include "missions/MissionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/log/Log.h"

namespace {

using Indexes = std::vector<int32_t>;

TEST_F(MissionManagerTest, EachCheckpointEvaluatesItsGroupsOnly) {
    struct Case {
        CheckTime checkTime;
        std::vector<CheckTime> evaluated;
        bool lastCheck;
    };
    const Case cases[] = {
        {CheckTime::CheckDuringGameUpdate, {CheckTime::CheckDuringGameUpdate}, false},
        {CheckTime::CheckAtEndOfLevelPart, {CheckTime::CheckAtEndOfLevelPart}, true},
        {CheckTime::CheckAtEndOfLevel,
         {CheckTime::CheckAtEndOfLevel, CheckTime::CheckDuringGameUpdate},
         true},
        {CheckTime::CheckAtEndOfLevelPack, {CheckTime::CheckAtEndOfLevelPack}, true},
        {CheckTime::CheckAtStartOfGame, {CheckTime::CheckAtStartOfGame}, true},
        {CheckTime::NeverCheck, {}, true},
    };
    const CheckTime all[] = {CheckTime::NeverCheck,
                             CheckTime::CheckAtStartOfGame,
                             CheckTime::CheckDuringGameUpdate,
                             CheckTime::CheckAtEndOfLevelPart,
                             CheckTime::CheckAtEndOfLevel,
                             CheckTime::CheckAtEndOfLevelPack};
    // One standing mission per checkpoint; without goals, Always completes at a last check only.
    for (CheckTime checkTime : all) {
        Author(static_cast<int32_t>(checkTime), checkTime, Duration::Always);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "checkpoint " << static_cast<int>(c.checkTime));
        manager->currentMissions.clear();
        manager->playedMissions.clear();
        manager->Initialize();

        Check(c.checkTime, true);
        for (CheckTime group : all) {
            const Mission& mission = *manager->missionsSeperatedInCheckTime[group].at(0);
            const bool evaluated =
                std::find(c.evaluated.begin(), c.evaluated.end(), group) != c.evaluated.end();
            EXPECT_EQ(mission.currentAmountOfLevelsCompleted, evaluated ? 1 : 0)
                << "group " << static_cast<int>(group);
            EXPECT_EQ(mission.CompletedState,
                      evaluated && c.lastCheck ? Completion::Completed : Completion::Completable)
                << "group " << static_cast<int>(group);
        }
    }
}

TEST_F(MissionManagerTest, ADailyMissionIsOfferedOncePerDay) {
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true);

    manager->Initialize();
    EXPECT_EQ(CurrentIndexes(), Indexes{5});
    ASSERT_NE(manager->CurrentDailyMission(), nullptr);
    EXPECT_EQ(manager->CurrentDailyMission()->CompletedState, Completion::Completable);
    EXPECT_EQ(manager->lastMomentDailyMissionsWereShown, DayOf("2027-01-01"));
    const std::string day = std::to_string(DayOf("2027-01-01"));
    EXPECT_EQ(engine::Store::Current().GetString("MissionSaveData", ""), day + "|5=0_0|")
        << "an offer is saved at once";

    // Asked again by the main menu, and at a second start, on the same day.
    manager->CheckForDailyMissions();
    Relaunch();
    EXPECT_EQ(CurrentIndexes(), Indexes{5});

    SetDate("2027-01-02T10:00:00");
    Relaunch();
    EXPECT_EQ(CurrentIndexes(), (Indexes{5, 5})) << "yesterday's mission stays current";
    EXPECT_EQ(manager->CurrentDailyMission(), manager->currentMissions.back().get());
    EXPECT_EQ(manager->lastMomentDailyMissionsWereShown, DayOf("2027-01-02"));
}

TEST_F(MissionManagerTest, ADailyPeriodBeginsAtLocalMidnight) {
    struct Case {
        const char* now;
        int32_t period;
    };
    const Case cases[] = {
        {"2015-01-01T00:00:00", 0},    {"2015-01-01T23:59:00", 0},    {"2015-01-02T00:00:00", 1},
        {"2027-01-01T23:59:00", 4383}, {"2027-01-02T00:00:00", 4384}, {"2014-12-31T12:00:00", 0},
    };
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        SetDate(c.now);
        manager->currentMissions.clear();
        manager->lastMomentDailyMissionsWereShown = 0;
        manager->CheckForDailyMissions();
        EXPECT_EQ(manager->lastMomentDailyMissionsWereShown, c.period);
        EXPECT_EQ(manager->currentMissions.size(), c.period > 0 ? 1u : 0u);
    }
}

TEST_F(MissionManagerTest, NoDailyMissionIsOfferedWhenNoneIsAllowed) {
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true)
        ->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {99};
    manager->Initialize();
    EXPECT_TRUE(manager->currentMissions.empty());
    EXPECT_EQ(manager->CurrentDailyMission(), nullptr);
    EXPECT_EQ(manager->lastMomentDailyMissionsWereShown, DayOf("2027-01-01"));
    EXPECT_FALSE(engine::Store::Current().HasKey("MissionSaveData"))
        << "the period alone is not saved";

    // Allowed later the same day: still nothing until the next day.
    manager->playedMissions = {99};
    manager->CheckForDailyMissions();
    EXPECT_TRUE(manager->currentMissions.empty());
    SetDate("2027-01-02T08:00:00");
    manager->CheckForDailyMissions();
    EXPECT_EQ(CurrentIndexes(), Indexes{5});
}

TEST_F(MissionManagerTest, LaterDrawsChooseAmongTheFirstCandidatesOnly) {
    // Of three daily candidates only one is allowed. The last draw can only pick the first
    // candidate, so the first is always found, the last only when the first draw hits it.
    for (int32_t index : {1, 2, 3}) {
        Author(index, CheckTime::CheckAtEndOfLevel, Duration::Once, true)
            ->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {99};
    }
    int offeredFirst = 0;
    int offeredLast = 0;
    constexpr int kSeeds = 30;
    for (int allowed : {0, 2}) {
        for (auto& mission : authored) {
            mission->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {99};
        }
        authored[static_cast<size_t>(allowed)]->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {};
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
            engine::Random::Seed(seed);
            manager->currentMissions.clear();
            manager->lastMomentDailyMissionsWereShown = 0;
            manager->CheckForDailyMissions();
            if (manager->currentMissions.empty()) {
                continue;
            }
            EXPECT_EQ(manager->currentMissions[0]->missionIndex, allowed + 1);
            (allowed == 0 ? offeredFirst : offeredLast) += 1;
        }
    }
    EXPECT_EQ(offeredFirst, kSeeds);
    EXPECT_GT(offeredLast, 0);
    EXPECT_LT(offeredLast, kSeeds);
}

TEST_F(MissionManagerTest, AMissionIsAllowedUnlessItsListsSayOtherwise) {
    struct Case {
        const char* name;
        std::vector<int32_t> blockedWhileCurrent;
        std::vector<int32_t> blockedOncePlayed;
        std::vector<int32_t> needsPlayed;
        bool allowed;
    };
    // Mission 1 is current; 2 and 3 have been played.
    const Case cases[] = {
        {"no lists", {}, {}, {}, true},
        {"blocked by a current mission", {4, 1}, {}, {}, false},
        {"not blocked by a played one", {2}, {}, {}, true},
        {"blocked by a played mission", {}, {5, 3}, {}, false},
        {"blocker not played", {}, {1, 5}, {}, true},
        {"needs played missions that are", {}, {}, {2, 3}, true},
        {"needs one that is not", {}, {}, {2, 1}, false},
    };
    Author(1, CheckTime::CheckAtEndOfLevel, Duration::Once);
    manager->currentMissions = {authored[0]->Clone()};
    manager->playedMissions = {2, 3};
    for (const Case& c : cases) {
        Mission candidate(8);
        candidate.notAvailableWhenTheseMissionsAreCurrentlyPlayed = c.blockedWhileCurrent;
        candidate.notAvailableWhenTheseMissionsHaveBeenPlayed = c.blockedOncePlayed;
        candidate.notAvailableWhenTheseMissionsHaveNotBeenPlayed = c.needsPlayed;
        EXPECT_EQ(manager->CheckIfMissionIsAllowed(candidate), c.allowed) << c.name;
    }
}

TEST_F(MissionManagerTest, ADailyMissionBlockedByItselfIsNeverCurrentTwice) {
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true)
        ->notAvailableWhenTheseMissionsAreCurrentlyPlayed = {5};
    manager->Initialize();
    SetDate("2027-01-02T10:00:00");
    manager->CheckForDailyMissions();
    EXPECT_EQ(CurrentIndexes(), Indexes{5});
}

TEST_F(MissionManagerTest, ADailyMissionCanBeCompletedOnTheDayItIsOffered) {
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true)
        ->AllMissionRewardsOfThisMission = {{RewardType::Gold, 40}};
    manager->Initialize();
    // And one chosen later from the main menu, on the next day.
    SetDate("2027-01-02T10:00:00");
    manager->CheckForDailyMissions();
    ASSERT_EQ(CurrentIndexes(), (Indexes{5, 5}));
    Mission* today = manager->CurrentDailyMission();

    FinishLevel();
    EXPECT_TRUE(manager->currentMissions.empty());
    EXPECT_EQ(manager->playedMissions, (Indexes{5, 5}));
    EXPECT_EQ(SaveScore::money, 80);
    EXPECT_EQ(manager->CurrentDailyMission(), today) << "the menu shows it as completed";
    EXPECT_EQ(today->CompletedState, Completion::Completed);
}

TEST_F(MissionManagerTest, TwoGoldRewardsArePaidInOrderAndSavedOnceTogether) {
    auto mission = Author(3, CheckTime::CheckAtEndOfLevel, Duration::Once);
    mission->AllMissionRewardsOfThisMission = {
        {RewardType::Gold, 100}, {RewardType::Free_Car, 2}, {RewardType::Gold, 50}};
    manager->Initialize();
    save->journal.clear();

    FinishLevel();
    EXPECT_EQ(SaveScore::money, 150);
    const std::string day = std::to_string(DayOf("2027-01-01"));
    EXPECT_EQ(save->journal,
              (std::vector<std::string>{"open", "Money=100", "Money=150",
                                        "MissionSaveData=" + day + "||3", "commit"}));
}

TEST_F(MissionManagerTest, ACompletedMissionLeavesTheListButStaysDecidedInItsGroup) {
    Author(3, CheckTime::CheckDuringGameUpdate, Duration::Once)->AllMissionGoalsOfThisMission = {
        {GoalType::More_Than_This_Passengers, 1}};
    manager->Initialize();
    manager->CheckMissionsDuringGameTime(false, false, 0, 2, 0, 0, 0, 0,
                                         CheckTime::CheckDuringGameUpdate);
    EXPECT_TRUE(manager->currentMissions.empty());
    EXPECT_EQ(GroupIndexes(CheckTime::CheckDuringGameUpdate), Indexes{3});

    // Later frames and the end of the level find it decided: paid once, played once.
    Check(CheckTime::CheckDuringGameUpdate);
    FinishLevel();
    EXPECT_EQ(manager->playedMissions, Indexes{3});
}

TEST_F(MissionManagerTest, EveryMissionCompletedInOneCheckIsPaid) {
    for (int32_t index : {1, 2, 3}) {
        Author(index, CheckTime::CheckAtEndOfLevel, Duration::Once)
            ->AllMissionRewardsOfThisMission = {{RewardType::Gold, index}};
    }
    manager->Initialize();
    Check(CheckTime::CheckAtEndOfLevel, true);
    EXPECT_TRUE(manager->currentMissions.empty());
    EXPECT_EQ(manager->playedMissions, (Indexes{1, 2, 3}));
    EXPECT_EQ(SaveScore::money, 6);
}

TEST_F(MissionManagerTest, AnEndOfLevelMissionCountsTheLevelsFinishedWhileItIsGrouped) {
    Author(4, CheckTime::CheckAtEndOfLevel, Duration::Once)->AllMissionGoalsOfThisMission = {
        {GoalType::More_Than_This_Levels_Completed, 2}};
    manager->Initialize();
    FinishLevel();
    FinishLevel();
    EXPECT_EQ(CurrentIndexes(), Indexes{4});
    EXPECT_EQ(manager->currentMissions[0]->GetSaveString(), "2_0");
    FinishLevel();
    EXPECT_TRUE(manager->currentMissions.empty());
    EXPECT_EQ(manager->playedMissions, Indexes{4});
}

TEST_F(MissionManagerTest, AFailedMissionGetsANewChanceInTheNextLevel) {
    Author(6, CheckTime::CheckDuringGameUpdate, Duration::Always)->AllMissionGoalsOfThisMission = {
        {GoalType::Less_Than_This_Mistakes, 1}};
    manager->Initialize();
    Check(CheckTime::CheckDuringGameUpdate, false, 1);
    EXPECT_EQ(manager->currentMissions[0]->CompletedState, Completion::Failed_Mission);
    FinishLevel(1);
    EXPECT_EQ(manager->currentMissions[0]->CompletedState, Completion::Completable);
    EXPECT_TRUE(manager->playedMissions.empty());

    Check(CheckTime::CheckDuringGameUpdate);
    FinishLevel();
    EXPECT_EQ(manager->playedMissions, Indexes{6});
}

TEST_F(MissionManagerTest, StandingMissionsAreOfferedOnceAndUnlockTheirSequels) {
    Author(1, CheckTime::CheckAtEndOfLevel, Duration::Once);
    Author(2, CheckTime::CheckAtEndOfLevelPack, Duration::Once)
        ->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {1};
    Author(3, CheckTime::CheckAtEndOfLevel, Duration::Once, true)
        ->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {99};  // a daily one, never allowed

    manager->Initialize();
    EXPECT_EQ(CurrentIndexes(), Indexes{1});
    EXPECT_EQ(GroupIndexes(CheckTime::CheckAtEndOfLevel), Indexes{1});
    EXPECT_EQ(manager->currentMissions[0]->CompletedState, Completion::Completable);

    FinishLevel();  // completes 1; the reset offers its sequel for the next level
    EXPECT_EQ(CurrentIndexes(), Indexes{2});
    EXPECT_EQ(GroupIndexes(CheckTime::CheckAtEndOfLevelPack), Indexes{2});
    EXPECT_EQ(manager->currentMissions[0]->CompletedState, Completion::Completable);

    manager->CheckMissionsDuringGameTime(true, true, 0, 0, 0, 0, 0, 0,
                                         CheckTime::CheckAtEndOfLevelPack);
    FinishLevel();
    EXPECT_TRUE(manager->currentMissions.empty()) << "played missions are not offered again";
    EXPECT_EQ(manager->playedMissions, (Indexes{1, 2}));

    // A standing mission read from the save is not offered a second time.
    manager->playedMissions.clear();
    manager->SetMissionManagerSaveData("7|1=1_0|");
    manager->OfferStandingMissions();
    EXPECT_EQ(CurrentIndexes(), Indexes{1});
}

TEST_F(MissionManagerTest, ManagerStringsRoundTrip) {
    Author(3, CheckTime::CheckAtEndOfLevel, Duration::Once);
    Author(7, CheckTime::CheckDuringGameUpdate, Duration::Always);
    for (const char* text : {"600|3=0_0>7=2_1|1>4", "600||", "600|7=0_3|", "-2||9"}) {
        SCOPED_TRACE(text);
        manager->currentMissions.clear();
        manager->playedMissions.clear();
        engine::LogCapture log;
        manager->SetMissionManagerSaveData(text);
        EXPECT_EQ(manager->GetMissionManagerSaveData(), text);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    for (const auto& mission : manager->currentMissions) {
        EXPECT_EQ(mission->CompletedState, Completion::Not_Completable) << "until Initialize";
    }
}

TEST_F(MissionManagerTest, ReadingAppendsAndTheLastDailyMissionReadIsTheDailyOne) {
    Author(3, CheckTime::CheckAtEndOfLevel, Duration::Once, true);
    Author(4, CheckTime::CheckAtEndOfLevel, Duration::Once);
    Author(5, CheckTime::CheckAtEndOfLevel, Duration::Once, true);
    manager->currentMissions = {authored[1]->Clone()};
    manager->playedMissions = {8};

    manager->SetMissionManagerSaveData("10|3=1_0>5=0_0>4=0_0|9");
    EXPECT_EQ(CurrentIndexes(), (Indexes{4, 3, 5, 4}));
    EXPECT_EQ(manager->playedMissions, (Indexes{8, 9}));
    EXPECT_EQ(manager->CurrentDailyMission(), manager->currentMissions[2].get());
    EXPECT_EQ(manager->currentMissions[1]->GetSaveString(), "1_0");
}

TEST_F(MissionManagerTest, AMalformedStringKeepsWhatIsThereAndLogs) {
    struct Case {
        const char* text;
        const char* written;  // after a manager holding "50|1=1_1|1" read it
        std::vector<std::string> errors;
    };
    const std::string wholeField = "Mission List Save String is not3. Save String is: ";
    const Case cases[] = {
        {"", "50|1=1_1|1", {wholeField}},
        {"600|3=0_0", "50|1=1_1|1", {wholeField + "600|3=0_0"}},
        {"600|3=0_0|1|2", "50|1=1_1|1", {wholeField + "600|3=0_0|1|2"}},
        {"x|3=2_2|", "0|1=1_1>3=2_2|1", {}},
        {"600|3>3=2_2>3=1=1|",
         "600|1=1_1>3=2_2|1",
         {"Mission Save String is not 2. Save String is: 3of3>3=2_2>3=1=1",
          "Mission Save String is not 2. Save String is: 3=1=1of3>3=2_2>3=1=1"}},
        {"600|y=0_0>99=0_0>3=4_0|", "600|1=1_1>3=4_0|1", {}},
        {"600|3=4_x|1>x>>4", "600|1=1_1>3=4_0|1>1>4", {}},
        {"600|3=1_2_3|",
         "600|1=1_1>3=0_0|1",
         {"Mission progress string is not <levels>_<packs>. Save String is: 1_2_3"}},
    };
    Author(1, CheckTime::CheckAtEndOfLevel, Duration::Once);
    Author(3, CheckTime::CheckAtEndOfLevel, Duration::Once);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        manager->currentMissions.clear();
        manager->playedMissions.clear();
        manager->SetMissionManagerSaveData("50|1=1_1|1");
        engine::LogCapture log;
        manager->SetMissionManagerSaveData(c.text);
        EXPECT_EQ(manager->GetMissionManagerSaveData(), c.written);
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Error) {
                errors.push_back(entry.message);
            }
        }
        EXPECT_EQ(errors, c.errors);
    }
}

}  // namespace
