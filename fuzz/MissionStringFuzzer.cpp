// The mission manager's string as read from the save, then the start-up that offers the standing
// and daily missions. Whatever the text, reading never breaks, and the string the manager then
// writes reads back into a fresh manager and is written again unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "engine/random/Random.h"
#include "engine/time/WallClock.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"

namespace {

using Goal = Mission::MissionGoal;
using Reward = Mission::MissionReward;

// Three authored missions, so saved indexes 1 to 3 resolve and others do not: a standing
// end-of-level mission, a daily mission that blocks itself while current, and a daily mission
// that needs the first one played.
std::vector<std::shared_ptr<Mission>> AuthoredMissions() {
    auto standing = std::make_shared<Mission>(1);
    standing->CheckThisMissionAtThisTime = Mission::CheckTime::CheckAtEndOfLevel;
    standing->TheMissionGoalsShouldBeMatchedDuringThisDuration = Mission::Duration::Once;
    standing->AllMissionGoalsOfThisMission = {
        {Goal::TypeOfMissionGoal::More_Than_This_Levels_Completed, 2}};
    standing->AllMissionRewardsOfThisMission = {{Reward::TypeOfReward::Gold, 100}};

    auto daily = std::make_shared<Mission>(2);
    daily->DailyMission = true;
    daily->notAvailableWhenTheseMissionsAreCurrentlyPlayed = {2};
    daily->CheckThisMissionAtThisTime = Mission::CheckTime::CheckDuringGameUpdate;
    daily->TheMissionGoalsShouldBeMatchedDuringThisDuration = Mission::Duration::Always;
    daily->AllMissionGoalsOfThisMission = {{Goal::TypeOfMissionGoal::Less_Than_This_Speed, 50}};

    auto chained = std::make_shared<Mission>(3);
    chained->DailyMission = true;
    chained->notAvailableWhenTheseMissionsHaveNotBeenPlayed = {1};
    chained->CheckThisMissionAtThisTime = Mission::CheckTime::CheckAtEndOfLevelPack;
    chained->TheMissionGoalsShouldBeMatchedDuringThisDuration = Mission::Duration::Never;

    return {standing, daily, chained};
}

MissionManager& FreshManager() {
    MissionManager* manager = MissionManager::Instance();
    manager->allMissions = AuthoredMissions();
    manager->currentMissions.clear();
    manager->missionsSeperatedInCheckTime.clear();
    manager->playedMissions.clear();
    manager->lastMomentDailyMissionsWereShown = 0;
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    // The same day and draws for every run of an input, so a finding replays.
    engine::WallClock::Set(engine::WallClock::DateTime{2027, 1, 1, 10, 0, 0});
    engine::Random::Seed(1);
    std::string written;
    {
        MissionManager& manager = FreshManager();
        manager.SetMissionManagerSaveData(FuzzHarness::Text(data, size));
        manager.Initialize();
        written = manager.GetMissionManagerSaveData();
    }

    // The next launch reads what this one writes.
    FuzzHarness::EndInput();
    FuzzHarness::BeginInput();
    {
        MissionManager& reread = FreshManager();
        reread.SetMissionManagerSaveData(written);
        FuzzHarness::Require(reread.GetMissionManagerSaveData() == written,
                             "a written mission string reads back the same");
    }
    engine::WallClock::Set(std::nullopt);
    FuzzHarness::EndInput();
    return 0;
}
