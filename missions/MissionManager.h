#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/time/WallClock.h"
#include "missions/Mission.h"

class MissionCompletionEvent;

// The player's current missions: one new daily mission per day, chosen at random among the
// allowed ones; evaluation at the checkpoints the level play reports; the reward of a completed
// mission, which is remembered as played; all of it saved as one string.
class MissionManager : public Singleton<MissionManager> {
public:
    using CheckTime = Mission::CheckTime;

    std::vector<std::shared_ptr<Mission>> allMissions;  // authored
    std::vector<std::shared_ptr<Mission>> currentMissions;
    std::map<CheckTime, std::vector<std::shared_ptr<Mission>>> missionsSeperatedInCheckTime;
    engine::WallClock::DateTime startTime{2015, 1, 1, 0, 0, 0};
    int32_t secondsTillNewDailyMissionAppears = 86400;
    int32_t lastMomentDailyMissionsWereShown = 0;
    std::vector<int32_t> playedMissions;

    // Today's daily mission (also once completed), or null.
    Mission* CurrentDailyMission() const { return currentDailyMission.get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Start-up, after the save has been read: offer the standing missions, group, offer a daily
    // mission, make all completable.
    void Initialize();
    // Makes current, and groups, every authored mission that is not daily, not current, not
    // played and allowed: missions the player works on without waiting for a day. Does not save.
    void OfferStandingMissions();
    void CheckForDailyMissions();
    bool CheckIfMissionIsAllowed(const Mission& mission) const;
    void CheckMissionsDuringGameTime(bool justFinishedLevel, bool justFinishedLevelPack,
                                     int32_t amountOfMistakes, int32_t amountOfPassengers,
                                     int32_t amountOfSpeed, int32_t amountOfTimeForLevel,
                                     int32_t amountOfTimeForLevelPart, int32_t amountOfHappiness,
                                     CheckTime checkTime);
    // End of every level (never during a checkpoint): offers the standing missions, then makes
    // every current mission completable again.
    void ResetMissionsCompletion();
    void ResetCurrentMissionsInMissionsSeperated();
    void HandleMissionComplesionEvent(MissionCompletionEvent& e);
    void CompleteMission(Mission& mission);

    // "<period>|<index>=<progress>>...|<played>>...", for example "600|3=0_0>7=2_1|1>4".
    std::string GetMissionManagerSaveData() const;
    void SetMissionManagerSaveData(std::string_view s);

private:
    void AddToGroup(const std::shared_ptr<Mission>& mission);
    Mission* FindCurrent(int32_t missionIndex) const;
    const Mission* FindAuthored(int32_t missionIndex) const;

    std::shared_ptr<Mission> currentDailyMission;
    // Completed copies taken out of currentMissions, kept alive for the listeners of their
    // completion and for anyone still holding a pointer to them.
    std::vector<std::shared_ptr<Mission>> completedMissions;
};
