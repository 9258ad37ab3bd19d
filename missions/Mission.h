#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An authored task over the player's driving: goals that must all hold, gold rewards, the
// checkpoint at which it is evaluated and how the goals must hold over a level. The mission
// manager works on copies made with Clone; the authored missions keep no progress.
class Mission {
public:
    enum class CheckTime {
        NeverCheck = 0,
        CheckAtStartOfGame = 1,
        CheckDuringGameUpdate = 2,
        CheckAtEndOfLevelPart = 3,
        CheckAtEndOfLevel = 4,
        CheckAtEndOfLevelPack = 5
    };
    enum class Duration { Never = 0, Once = 1, Always = 2 };
    enum class Completion {
        Not_Completable = 0,
        Failed_Mission = 1,
        Completable = 2,
        Completed = 3
    };

    class MissionGoal {
    public:
        enum class TypeOfMissionGoal {
            None = 0,
            Less_Than_This_Mistakes = 1,
            More_Than_This_Mistakes = 2,
            Less_Than_This_Passengers = 3,
            More_Than_This_Passengers = 4,
            Less_Than_This_Speed = 5,
            More_Than_This_Speed = 6,
            Less_Than_This_Time_Left_For_Level = 7,
            More_Than_This_Time_Left_For_Level = 8,
            Less_Than_This_Time_Left_For_Level_Part = 9,
            More_Than_This_Time_Left_For_Level_Part = 10,
            Less_Than_This_Happiness = 11,
            More_Than_This_Happiness = 12,
            More_Than_This_Levels_Completed = 13,
            More_Than_This_Level_Packs_Completed = 14
        };

        TypeOfMissionGoal MyTypeOfMission = TypeOfMissionGoal::None;
        int32_t MissionBorder = 0;

        MissionGoal Clone() const { return *this; }
        // Every comparison is strict; an unknown type always holds.
        bool IsMatched(int32_t amountOfLevelsFinished, int32_t amountOfLevelPacksFinished,
                       int32_t amountOfMistakes, int32_t amountOfPassengers, int32_t amountOfSpeed,
                       int32_t amountOfTimeForLevel, int32_t amountOfTimeForLevelPart,
                       int32_t amountOfHappiness) const;
    };

    class MissionReward {
    public:
        enum class TypeOfReward {
            None = 0,
            Gold = 1,
            Free_Paint = 2,
            Free_Car = 3,
            Free_Driver = 4,
            Specific_Car = 5,
            Specific_Driver = 6
        };

        TypeOfReward MyTypeOfReward = TypeOfReward::None;
        int32_t AmountOrIndex = 0;

        MissionReward Clone() const { return *this; }
    };

    Mission() = default;
    explicit Mission(int32_t _missionIndex) : missionIndex(_missionIndex) {}

    int32_t missionIndex = 0;
    std::vector<int32_t> notAvailableWhenTheseMissionsAreCurrentlyPlayed;
    std::vector<int32_t> notAvailableWhenTheseMissionsHaveBeenPlayed;
    std::vector<int32_t> notAvailableWhenTheseMissionsHaveNotBeenPlayed;
    bool DailyMission = false;
    std::string NameOfMission;
    std::string MissionDescription;
    std::string CompleteDescription;
    std::vector<MissionGoal> AllMissionGoalsOfThisMission;
    std::vector<MissionReward> AllMissionRewardsOfThisMission;
    CheckTime CheckThisMissionAtThisTime = CheckTime::NeverCheck;
    Duration TheMissionGoalsShouldBeMatchedDuringThisDuration = Duration::Never;
    int32_t currentAmountOfLevelsCompleted = 0;
    int32_t currentAmountOfLevelPacksCompleted = 0;
    Completion CompletedState = Completion::Not_Completable;

    int32_t MissionIndex() const { return missionIndex; }
    const std::vector<int32_t>& NotAvailableWhenTheseMissionsAreCurrentlyPlayed() const {
        return notAvailableWhenTheseMissionsAreCurrentlyPlayed;
    }
    const std::vector<int32_t>& NotAvailableWhenTheseMissionsHaveBeenPlayed() const {
        return notAvailableWhenTheseMissionsHaveBeenPlayed;
    }
    const std::vector<int32_t>& NotAvailableWhenTheseMissionsHaveNotBeenPlayed() const {
        return notAvailableWhenTheseMissionsHaveNotBeenPlayed;
    }
    int32_t CurrentAmountOfLevelsCompleted() const { return currentAmountOfLevelsCompleted; }
    int32_t CurrentAmountOfLevelPacksCompleted() const {
        return currentAmountOfLevelPacksCompleted;
    }

    // A fresh copy: identity, texts, check time, duration, goals and rewards; no availability
    // lists, counters 0, Not_Completable.
    std::shared_ptr<Mission> Clone() const;
    // The sum of the gold rewards.
    int32_t MissionRewardInGold() const;

    // Evaluates the goals at a checkpoint (only while Completable) and decides the state by the
    // duration; raises MissionCompletionEvent when it decides. Returns whether the goals matched,
    // or, when not Completable, whether the mission is Completed.
    bool IsMissionCompleted(bool lastCheck, bool justFinishedLevel, bool justFinishedLevelPack,
                            int32_t amountOfMistakes, int32_t amountOfPassengers,
                            int32_t amountOfSpeed, int32_t amountOfTimeForLevel,
                            int32_t amountOfTimeForLevelPart, int32_t amountOfHappiness);

    // Progress: "<levels>_<packs>", for example "3_1".
    std::string GetSaveString() const;
    void SetSaveString(std::string_view s);
    // Goals: "<type>/<border>" joined by ";", for example "4/10;1/3".
    std::string GetMissionGoalSaveData() const;
    void SetMissionGoalSaveData(std::string_view s);
    // Rewards, in the goals' format: "1/500".
    std::string GetMissionRewardSaveData() const;
    void SetMissionRewardSaveData(std::string_view s);
};
