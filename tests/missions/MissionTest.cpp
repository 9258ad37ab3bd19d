// A mission's goals at their borders, the decisions of the three durations over a level, the copy,
// the gold of the rewards and the three strings.

#include "missions/Mission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/log/Log.h"

namespace {

using Completion = Mission::Completion;
using Duration = Mission::Duration;
using Goal = Mission::MissionGoal;
using GoalType = Mission::MissionGoal::TypeOfMissionGoal;
using Reward = Mission::MissionReward;
using RewardType = Mission::MissionReward::TypeOfReward;

// The amounts a checkpoint passes, in the order IsMatched takes them.
struct Amounts {
    // A goal reads only the amount that belongs to its type. With every field at 0 by default, a
    // test names just the ones it cares about, as in Amounts{.mistakes = 1}.
    int32_t levels = 0;
    int32_t packs = 0;
    int32_t mistakes = 0;
    int32_t passengers = 0;
    int32_t speed = 0;
    int32_t time = 0;
    int32_t timePart = 0;
    int32_t happiness = 0;
};

// Unpacks the struct into IsMatched's eight parameters. They are all plain int32_t, so two swapped
// arguments would still compile; keep this call in the order of the fields above.
bool Matches(const Goal& goal, const Amounts& a) {
    return goal.IsMatched(a.levels, a.packs, a.mistakes, a.passengers, a.speed, a.time, a.timePart,
                          a.happiness);
}

// Every decision the mission announces, with the state it announced.
class DecisionRecorder {
public:
    // The delegate carries this object's address, so a recorder has to stay where it was built for
    // as long as it listens.
    DecisionRecorder() {
        Quorvane::Events::EventSystem::Instance().AddListener(
            Quorvane::Events::EventDelegate(this, &DecisionRecorder::Handle));
    }
    // Removal builds the same pair of object and method that was added. Without it the shared
    // event system would keep calling into a recorder that has gone out of scope and disturb later
    // tests.
    ~DecisionRecorder() {
        Quorvane::Events::EventSystem::Instance().RemoveListener(
            Quorvane::Events::EventDelegate(this, &DecisionRecorder::Handle));
    }
    // The state is copied at the moment of the event, so a test can tell that CompletedState was
    // already set when the mission announced it, and not only afterwards.
    void Handle(MissionCompletionEvent& e) {
        missions.push_back(e.TheMission);
        states.push_back(e.TheMission->CompletedState);
    }
    // Entry i here belongs to entry i of states. The pointers are borrowed: each test declares its
    // mission before the recorder, so the mission outlives them.
    std::vector<Mission*> missions;
    std::vector<Completion> states;
};

// A completable mission whose single goal is "no mistakes": 0 mistakes matches, 1 does not.
Mission NoMistakes(Duration duration) {
    Mission mission(7);
    // The comparison is strict, so border 1 accepts 0 mistakes (0 < 1) and refuses 1 (1 < 1 is
    // false).
    mission.AllMissionGoalsOfThisMission = {{GoalType::Less_Than_This_Mistakes, 1}};
    mission.TheMissionGoalsShouldBeMatchedDuringThisDuration = duration;
    // IsMissionCompleted decides nothing in another state, so without this line every duration
    // would appear to do nothing.
    mission.CompletedState = Completion::Completable;
    return mission;
}

// Turns the wanted match result into a mistake count, 0 or 1, for the goal of NoMistakes. The
// result tells whether the goals matched at this check, not whether the mission succeeded: a Never
// mission returns true here and fails by it. The caller reads CompletedState for the decision.
bool Check(Mission& mission, bool matched, bool lastCheck, bool finishedLevel = false) {
    return mission.IsMissionCompleted(lastCheck, finishedLevel, false, matched ? 0 : 1, 0, 0, 0, 0,
                                      0);
}

TEST(MissionGoal, EveryComparisonIsStrictAndReadsItsOwnAmount) {
    struct Case {
        GoalType type;
        // A pointer to member names the one amount this goal type should read, so a single loop
        // can vary any of them.
        int32_t Amounts::*amount;
        bool lessThan;
    };
    // Fourteen types with three values each give 42 checks. Levels and level packs appear only
    // with a more-than goal; the other six amounts have both directions.
    const Case cases[] = {
        {GoalType::Less_Than_This_Mistakes, &Amounts::mistakes, true},
        {GoalType::More_Than_This_Mistakes, &Amounts::mistakes, false},
        {GoalType::Less_Than_This_Passengers, &Amounts::passengers, true},
        {GoalType::More_Than_This_Passengers, &Amounts::passengers, false},
        {GoalType::Less_Than_This_Speed, &Amounts::speed, true},
        {GoalType::More_Than_This_Speed, &Amounts::speed, false},
        {GoalType::Less_Than_This_Time_Left_For_Level, &Amounts::time, true},
        {GoalType::More_Than_This_Time_Left_For_Level, &Amounts::time, false},
        {GoalType::Less_Than_This_Time_Left_For_Level_Part, &Amounts::timePart, true},
        {GoalType::More_Than_This_Time_Left_For_Level_Part, &Amounts::timePart, false},
        {GoalType::Less_Than_This_Happiness, &Amounts::happiness, true},
        {GoalType::More_Than_This_Happiness, &Amounts::happiness, false},
        {GoalType::More_Than_This_Levels_Completed, &Amounts::levels, false},
        {GoalType::More_Than_This_Level_Packs_Completed, &Amounts::packs, false},
    };
    constexpr int32_t kBorder = 5;
    for (const Case& c : cases) {
        const Goal goal{c.type, kBorder};
        // One below, on and one above the border. For mistakes, 4 meets only the less-than goal, 5
        // meets neither and 6 meets only the more-than goal, so a comparison that let equality
        // through would fail at 5.
        for (int32_t value : {kBorder - 1, kBorder, kBorder + 1}) {
            // Every other amount stands at the border, where no goal holds: reading the wrong
            // amount shows.
            Amounts amounts{kBorder, kBorder, kBorder, kBorder, kBorder, kBorder, kBorder, kBorder};
            // Overwrites just the amount under test, after all eight were set to the border.
            amounts.*c.amount = value;
            const bool expected = c.lessThan ? value < kBorder : value > kBorder;
            EXPECT_EQ(Matches(goal, amounts), expected)
                << "goal type " << static_cast<int>(c.type) << " with amount " << value;
        }
    }
}

TEST(MissionGoal, NoneAndUnknownTypesAlwaysHold) {
    // Against border 0 these values fail real goals: 1000 mistakes or speed is not less than 0,
    // and -1 in the other fields is not more than 0. A type mistaken for one of those comparisons
    // would return false.
    const Amounts amounts{-1, -1, 1000, -1, 1000, -1, -1, -1};
    EXPECT_TRUE(Matches(Goal{GoalType::None, 0}, amounts));
    // A number outside the enum counts as met, so a goal with an unknown type does not block the
    // mission's other goals.
    EXPECT_TRUE(Matches(Goal{static_cast<GoalType>(99), 0}, amounts));
}

TEST(MissionGoal, FewerMistakesThanZeroIsNeverMetAndThanOneOnlyWithoutAny) {
    // With border 0 even a faultless level fails, since 0 < 0 is false; the smallest border a
    // player can meet is 1.
    const Goal zero{GoalType::Less_Than_This_Mistakes, 0};
    const Goal one{GoalType::Less_Than_This_Mistakes, 1};
    EXPECT_FALSE(Matches(zero, Amounts{}));
    EXPECT_TRUE(Matches(one, Amounts{}));
    EXPECT_FALSE(Matches(one, Amounts{.mistakes = 1}));
}

TEST(Mission, EachDurationDecidesByTheTable) {
    struct Case {
        Duration duration;
        bool matched;
        bool lastCheck;
        Completion expected;
    };
    // Never fails at the first match and completes at a last check without one. Once completes at
    // the first match, and a last check without one leaves it Completable instead of failing it.
    // Always fails at the first miss and completes only when the last check matches too. A
    // duration outside the enum leaves the mission undecided even at the last check.
    const Case cases[] = {
        {Duration::Never, true, false, Completion::Failed_Mission},
        {Duration::Never, true, true, Completion::Failed_Mission},
        {Duration::Never, false, false, Completion::Completable},
        {Duration::Never, false, true, Completion::Completed},
        {Duration::Once, true, false, Completion::Completed},
        {Duration::Once, true, true, Completion::Completed},
        {Duration::Once, false, false, Completion::Completable},
        {Duration::Once, false, true, Completion::Completable},
        {Duration::Always, true, false, Completion::Completable},
        {Duration::Always, true, true, Completion::Completed},
        {Duration::Always, false, false, Completion::Failed_Mission},
        {Duration::Always, false, true, Completion::Failed_Mission},
        {static_cast<Duration>(9), true, true, Completion::Completable},
        {static_cast<Duration>(9), false, true, Completion::Completable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << static_cast<int>(c.duration)
                                        << " matched " << c.matched << " last " << c.lastCheck);
        // Each row needs a new mission, because a decided one ignores further checks.
        Mission mission = NoMistakes(c.duration);
        DecisionRecorder decisions;
        // The return value follows the match alone, whatever the duration makes of it.
        EXPECT_EQ(Check(mission, c.matched, c.lastCheck), c.matched);
        EXPECT_EQ(mission.CompletedState, c.expected);
        // An undecided check must stay silent; only a change to Completed or Failed_Mission is
        // announced.
        if (c.expected == Completion::Completable) {
            EXPECT_TRUE(decisions.missions.empty());
        } else {
            // Compares addresses: the event must carry this very mission, not a copy, and must
            // come exactly once.
            EXPECT_EQ(decisions.missions, std::vector<Mission*>{&mission});
            EXPECT_EQ(decisions.states, std::vector<Completion>{c.expected});
        }
    }
}

TEST(Mission, ADecisionHoldsForTheRestOfTheLevel) {
    struct Case {
        const char* name;
        Duration duration;
        // One entry for each check made before the last one, in order.
        std::vector<bool> matchedDuringPlay;
        bool matchedAtLastCheck;
        Completion expected;
    };
    // In the second row the middle check fails the Always mission, and the matches after it, the
    // last check included, cannot bring it back. In the first row the match at the second check
    // completes the Once mission, although the goal is lost again afterwards.
    const Case cases[] = {
        {"once met mid-level, then lost",
         Duration::Once,
         {false, true, false},
         false,
         Completion::Completed},
        {"always broken once",
         Duration::Always,
         {true, false, true},
         true,
         Completion::Failed_Mission},
        {"never: goals true during play",
         Duration::Never,
         {false, true, false},
         false,
         Completion::Failed_Mission},
        {"never: goals false throughout",
         Duration::Never,
         {false, false},
         false,
         Completion::Completed},
        {"always held throughout", Duration::Always, {true, true}, true, Completion::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission mission = NoMistakes(c.duration);
        DecisionRecorder decisions;
        for (bool matched : c.matchedDuringPlay) {
            Check(mission, matched, false);
        }
        // The last check is made even when play has already decided the mission, which shows that
        // it does not overturn that result.
        Check(mission, c.matchedAtLastCheck, true);
        EXPECT_EQ(mission.CompletedState, c.expected);
        // A vector of one state also proves that the checks after the decision sent no second
        // event.
        EXPECT_EQ(decisions.states, std::vector<Completion>{c.expected}) << "announced once";
    }
}

TEST(Mission, OnlyACompletableMissionCountsAndDecides) {
    struct Case {
        Completion state;
        // A completed mission goes on reporting true, while failed and not completable ones report
        // false even though the goal is met.
        bool returned;
    };
    const Case cases[] = {{Completion::Completed, true},
                          {Completion::Failed_Mission, false},
                          {Completion::Not_Completable, false}};
    for (const Case& c : cases) {
        Mission mission = NoMistakes(Duration::Once);
        mission.CompletedState = c.state;
        DecisionRecorder decisions;
        // Every input favours a change: last check, finished level, finished pack and 0 mistakes.
        // Whatever stays as it was is therefore held by the state alone.
        EXPECT_EQ(mission.IsMissionCompleted(true, true, true, 0, 0, 0, 0, 0, 0), c.returned);
        EXPECT_EQ(mission.CompletedState, c.state);
        // Both finished flags were passed as true, so zero shows that the state is tested before
        // anything is counted.
        EXPECT_EQ(mission.currentAmountOfLevelsCompleted, 0);
        EXPECT_EQ(mission.currentAmountOfLevelPacksCompleted, 0);
        EXPECT_TRUE(decisions.missions.empty());
    }
}

TEST(Mission, FinishedLevelsAndPacksCountBeforeTheGoalsAreTested) {
    Mission mission(3);
    // Both goals must hold together. Strict comparison means the mission needs 2 levels (2 > 1)
    // and 1 pack (1 > 0).
    mission.AllMissionGoalsOfThisMission = {{GoalType::More_Than_This_Levels_Completed, 1},
                                            {GoalType::More_Than_This_Level_Packs_Completed, 0}};
    mission.TheMissionGoalsShouldBeMatchedDuringThisDuration = Duration::Once;
    mission.CompletedState = Completion::Completable;

    // This call counts level one, and 1 > 1 is false. Being a last check does not end a Once
    // mission, so the later calls can still count.
    EXPECT_FALSE(mission.IsMissionCompleted(true, true, false, 0, 0, 0, 0, 0, 0));
    // Without a finished level nothing is added; the count stays at 1.
    EXPECT_FALSE(mission.IsMissionCompleted(true, false, false, 0, 0, 0, 0, 0, 0));
    // The second level meets the first goal, but 0 packs are not more than 0.
    EXPECT_FALSE(mission.IsMissionCompleted(true, true, false, 0, 0, 0, 0, 0, 0));
    // The save string holds levels, then packs, joined by an underscore.
    EXPECT_EQ(mission.GetSaveString(), "2_0");
    // The pack finished in this call already counts for this call's goals. Testing before counting
    // would still see 0 packs and return false.
    EXPECT_TRUE(mission.IsMissionCompleted(true, false, true, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(mission.GetSaveString(), "2_1");
    EXPECT_EQ(mission.CompletedState, Completion::Completed);
}

TEST(Mission, AMissionWithoutGoalsIsMatched) {
    Mission mission(1);
    mission.TheMissionGoalsShouldBeMatchedDuringThisDuration = Duration::Once;
    mission.CompletedState = Completion::Completable;
    // An empty goal list has nothing to fail, so even a check during play completes a Once
    // mission.
    EXPECT_TRUE(mission.IsMissionCompleted(false, false, false, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(mission.CompletedState, Completion::Completed);
}

TEST(Mission, ACopyTakesIdentityTextsGoalsAndRewardsButNoProgress) {
    Mission authored(12);
    // The three lists are filled so that finding them empty in the copy means something.
    authored.notAvailableWhenTheseMissionsAreCurrentlyPlayed = {1};
    authored.notAvailableWhenTheseMissionsHaveBeenPlayed = {2};
    authored.notAvailableWhenTheseMissionsHaveNotBeenPlayed = {3};
    authored.DailyMission = true;
    authored.NameOfMission = "Careful";
    authored.MissionDescription = "No mistakes";
    authored.CompleteDescription = "Well driven";
    authored.AllMissionGoalsOfThisMission = {{GoalType::Less_Than_This_Mistakes, 1}};
    authored.AllMissionRewardsOfThisMission = {{RewardType::Gold, 300}};
    authored.CheckThisMissionAtThisTime = Mission::CheckTime::CheckAtEndOfLevel;
    authored.TheMissionGoalsShouldBeMatchedDuringThisDuration = Duration::Always;
    // Progress and state are set away from their starting values, so a copy that carried them over
    // would show.
    authored.currentAmountOfLevelsCompleted = 4;
    authored.currentAmountOfLevelPacksCompleted = 2;
    authored.CompletedState = Completion::Completed;

    std::shared_ptr<Mission> copy = authored.Clone();
    EXPECT_EQ(copy->MissionIndex(), 12);
    EXPECT_TRUE(copy->DailyMission);
    EXPECT_EQ(copy->NameOfMission, "Careful");
    EXPECT_EQ(copy->MissionDescription, "No mistakes");
    EXPECT_EQ(copy->CompleteDescription, "Well driven");
    // Each goal is written as type number, slash, border: type 1 with border 1 here.
    EXPECT_EQ(copy->GetMissionGoalSaveData(), "1/1");
    EXPECT_EQ(copy->GetMissionRewardSaveData(), "1/300");
    EXPECT_EQ(copy->CheckThisMissionAtThisTime, Mission::CheckTime::CheckAtEndOfLevel);
    EXPECT_EQ(copy->TheMissionGoalsShouldBeMatchedDuringThisDuration, Duration::Always);
    // Clone leaves the availability lists behind, so code that needs them must ask the authored
    // mission.
    EXPECT_TRUE(copy->NotAvailableWhenTheseMissionsAreCurrentlyPlayed().empty());
    EXPECT_TRUE(copy->NotAvailableWhenTheseMissionsHaveBeenPlayed().empty());
    EXPECT_TRUE(copy->NotAvailableWhenTheseMissionsHaveNotBeenPlayed().empty());
    EXPECT_EQ(copy->GetSaveString(), "0_0");
    // A copy must be made Completable before its checks can count or decide anything.
    EXPECT_EQ(copy->CompletedState, Completion::Not_Completable);

    // Changing the copy's border must not reach the authored mission, which may be cloned again.
    copy->AllMissionGoalsOfThisMission[0].MissionBorder = 9;
    EXPECT_EQ(authored.AllMissionGoalsOfThisMission[0].MissionBorder, 1) << "goals are copies";
}

TEST(Mission, GoldIsTheSumOfTheGoldRewardsOnly) {
    Mission mission(1);
    EXPECT_EQ(mission.MissionRewardInGold(), 0);
    // 100 + 50 = 150; the 3 of the Free_Car reward is no gold and is left out.
    mission.AllMissionRewardsOfThisMission = {
        {RewardType::Gold, 100}, {RewardType::Free_Car, 3}, {RewardType::Gold, 50}};
    EXPECT_EQ(mission.MissionRewardInGold(), 150);
}

TEST(Mission, ProgressStringReadsTwoFieldsOrNothing) {
    struct Case {
        const char* text;
        const char* afterwards;
        bool logged;
    };
    // What counts is whether the text splits into exactly two fields at the underscore. "_" gives
    // two blank fields that read as 0, and the x in "2_x" reads as 0 without a log entry. "2_1_0"
    // has three fields and "12" one: they log an error and change neither counter.
    const Case cases[] = {
        {"3_1", "3_1", false},  {"2_x", "2_0", false}, {"_", "0_0", false},
        {"2_1_0", "5_6", true}, {"", "5_6", true},     {"12", "5_6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Mission mission(1);
        // 5 and 6 appear in no accepted text, so "5_6" afterwards can only mean that the string
        // was refused whole.
        mission.currentAmountOfLevelsCompleted = 5;
        mission.currentAmountOfLevelPacksCompleted = 6;
        engine::LogCapture log;
        mission.SetSaveString(c.text);
        EXPECT_EQ(mission.GetSaveString(), c.afterwards);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
}

TEST(Mission, GoalAndRewardStringsRoundTrip) {
    Mission mission(1);
    EXPECT_EQ(mission.GetMissionGoalSaveData(), "");
    // Goals are joined by semicolons in list order. The string holds the enum's numbers, so
    // renumbering GoalType would make stored strings read as other goals.
    mission.AllMissionGoalsOfThisMission = {{GoalType::More_Than_This_Passengers, 10},
                                            {GoalType::Less_Than_This_Mistakes, 3}};
    EXPECT_EQ(mission.GetMissionGoalSaveData(), "4/10;1/3");

    Mission read(2);
    read.SetMissionGoalSaveData("4/10;1/3");
    EXPECT_EQ(read.GetMissionGoalSaveData(), "4/10;1/3");
    // Rewards use the same type/amount form; type 1 is Gold, which the sum of 500 below confirms.
    read.SetMissionRewardSaveData("1/500");
    EXPECT_EQ(read.GetMissionRewardSaveData(), "1/500");
    EXPECT_EQ(read.MissionRewardInGold(), 500);
}

TEST(Mission, AMalformedGoalOrRewardFieldStaysEmptyAndTheOthersAreRead) {
    engine::LogCapture log;
    Mission mission(1);
    mission.SetMissionGoalSaveData("4/10;5");
    // An assertion that stops the test, because the lines below index both entries. The malformed
    // "5" keeps its place instead of being dropped.
    ASSERT_EQ(mission.AllMissionGoalsOfThisMission.size(), 2u);
    EXPECT_EQ(mission.AllMissionGoalsOfThisMission[0].MyTypeOfMission,
              GoalType::More_Than_This_Passengers);
    EXPECT_EQ(mission.AllMissionGoalsOfThisMission[0].MissionBorder, 10);
    EXPECT_EQ(mission.AllMissionGoalsOfThisMission[1].MyTypeOfMission, GoalType::None);
    EXPECT_EQ(mission.AllMissionGoalsOfThisMission[1].MissionBorder, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Save String Array length is not 2. Save String is: 5 of: 4/10;5"));

    // Forgets the goal error, so the count below covers the reward string alone.
    log.Clear();
    // "1/2/3" splits into three parts and is logged. "x/y" has the right two parts and only its
    // numbers fail, so it gives 0/0 without an entry. Both end up alike, but only one leaves a
    // trace.
    mission.SetMissionRewardSaveData("1/200;1/2/3;x/y");
    EXPECT_EQ(mission.GetMissionRewardSaveData(), "1/200;0/0;0/0");
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Save String Array length is not 2. Save String is: 1/2/3 of: 1/200;1/2/3;x/y"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "unparsable numbers read as 0 silently";
}

TEST(Mission, AnEmptyGoalStringGivesOneEmptyGoal) {
    engine::LogCapture log;
    Mission mission(1);
    mission.SetMissionGoalSaveData("");
    // The lone field does not split in two, so it is treated like any other malformed one: logged
    // once and left as type None with border 0.
    EXPECT_EQ(mission.GetMissionGoalSaveData(), "0/0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
