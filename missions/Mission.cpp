#include "missions/Mission.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/EventSystem.h"
#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/log/Log.h"

using Quorvane::Events::EventSystem;

namespace {

constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// A counter read from a save may already stand at the limit.
void CountOne(int32_t& counter) {
    if (counter < kMaxInt) {
        ++counter;
    }
}

// "<type>/<value>" joined by ";", the shape of the goal and reward strings.
template <class Entry, class Describe>
std::string JoinEntries(const std::vector<Entry>& entries, Describe describe) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        const auto [type, value] = describe(entries[i]);
        text += std::to_string(type) + "/" + std::to_string(value);
    }
    return text;
}

// One entry per field, so the empty string gives one entry. A field that is not two parts leaves
// its entry at type 0 and value 0 and is logged; the other fields are still read.
template <class Entry, class Assign>
std::vector<Entry> ReadEntries(std::string_view s, Assign assign) {
    const std::vector<std::string_view> fields = TextSplit::Split(s, ';');
    std::vector<Entry> entries(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::vector<std::string_view> parts = TextSplit::Split(fields[i], '/');
        if (parts.size() != 2) {
            engine::Log::Error("Save String Array length is not 2. Save String is: " +
                               std::string(fields[i]) + " of: " + std::string(s));
            continue;
        }
        assign(entries[i], IntegerParser::ParseOr(parts[0], 0),
               IntegerParser::ParseOr(parts[1], 0));
    }
    return entries;
}

}  // namespace

bool Mission::MissionGoal::IsMatched(int32_t amountOfLevelsFinished,
                                     int32_t amountOfLevelPacksFinished, int32_t amountOfMistakes,
                                     int32_t amountOfPassengers, int32_t amountOfSpeed,
                                     int32_t amountOfTimeForLevel, int32_t amountOfTimeForLevelPart,
                                     int32_t amountOfHappiness) const {
    const int32_t border = MissionBorder;
    switch (MyTypeOfMission) {
        case TypeOfMissionGoal::Less_Than_This_Mistakes:
            return amountOfMistakes < border;
        case TypeOfMissionGoal::More_Than_This_Mistakes:
            return amountOfMistakes > border;
        case TypeOfMissionGoal::Less_Than_This_Passengers:
            return amountOfPassengers < border;
        case TypeOfMissionGoal::More_Than_This_Passengers:
            return amountOfPassengers > border;
        case TypeOfMissionGoal::Less_Than_This_Speed:
            return amountOfSpeed < border;
        case TypeOfMissionGoal::More_Than_This_Speed:
            return amountOfSpeed > border;
        case TypeOfMissionGoal::Less_Than_This_Time_Left_For_Level:
            return amountOfTimeForLevel < border;
        case TypeOfMissionGoal::More_Than_This_Time_Left_For_Level:
            return amountOfTimeForLevel > border;
        case TypeOfMissionGoal::Less_Than_This_Time_Left_For_Level_Part:
            return amountOfTimeForLevelPart < border;
        case TypeOfMissionGoal::More_Than_This_Time_Left_For_Level_Part:
            return amountOfTimeForLevelPart > border;
        case TypeOfMissionGoal::Less_Than_This_Happiness:
            return amountOfHappiness < border;
        case TypeOfMissionGoal::More_Than_This_Happiness:
            return amountOfHappiness > border;
        case TypeOfMissionGoal::More_Than_This_Levels_Completed:
            return amountOfLevelsFinished > border;
        case TypeOfMissionGoal::More_Than_This_Level_Packs_Completed:
            return amountOfLevelPacksFinished > border;
        case TypeOfMissionGoal::None:
            break;
    }
    // None, and any type a newer save may know of, asks for nothing.
    return true;
}

std::shared_ptr<Mission> Mission::Clone() const {
    auto copy = std::make_shared<Mission>(missionIndex);
    copy->NameOfMission = NameOfMission;
    copy->MissionDescription = MissionDescription;
    copy->CompleteDescription = CompleteDescription;
    copy->DailyMission = DailyMission;
    copy->CheckThisMissionAtThisTime = CheckThisMissionAtThisTime;
    copy->TheMissionGoalsShouldBeMatchedDuringThisDuration =
        TheMissionGoalsShouldBeMatchedDuringThisDuration;
    copy->AllMissionGoalsOfThisMission.reserve(AllMissionGoalsOfThisMission.size());
    for (const MissionGoal& goal : AllMissionGoalsOfThisMission) {
        copy->AllMissionGoalsOfThisMission.push_back(goal.Clone());
    }
    copy->AllMissionRewardsOfThisMission.reserve(AllMissionRewardsOfThisMission.size());
    for (const MissionReward& reward : AllMissionRewardsOfThisMission) {
        copy->AllMissionRewardsOfThisMission.push_back(reward.Clone());
    }
    return copy;
}

int32_t Mission::MissionRewardInGold() const {
    // Summed wide and held at the limits: a read reward string may carry any amounts.
    int64_t gold = 0;
    for (const MissionReward& reward : AllMissionRewardsOfThisMission) {
        if (reward.MyTypeOfReward == MissionReward::TypeOfReward::Gold) {
            gold = std::clamp<int64_t>(gold + reward.AmountOrIndex, kMinInt, kMaxInt);
        }
    }
    return static_cast<int32_t>(gold);
}

bool Mission::IsMissionCompleted(bool lastCheck, bool justFinishedLevel, bool justFinishedLevelPack,
                                 int32_t amountOfMistakes, int32_t amountOfPassengers,
                                 int32_t amountOfSpeed, int32_t amountOfTimeForLevel,
                                 int32_t amountOfTimeForLevelPart, int32_t amountOfHappiness) {
    // A decided (or not yet offered) mission neither counts nor announces again.
    if (CompletedState != Completion::Completable) {
        return CompletedState == Completion::Completed;
    }
    if (justFinishedLevel) {
        CountOne(currentAmountOfLevelsCompleted);
    }
    if (justFinishedLevelPack) {
        CountOne(currentAmountOfLevelPacksCompleted);
    }

    bool matched = true;
    for (const MissionGoal& goal : AllMissionGoalsOfThisMission) {
        if (!goal.IsMatched(currentAmountOfLevelsCompleted, currentAmountOfLevelPacksCompleted,
                            amountOfMistakes, amountOfPassengers, amountOfSpeed,
                            amountOfTimeForLevel, amountOfTimeForLevelPart, amountOfHappiness)) {
            matched = false;
            break;
        }
    }

    Completion decided = Completion::Completable;
    switch (TheMissionGoalsShouldBeMatchedDuringThisDuration) {
        case Duration::Never:
            // The goals describe what must not happen: any moment they hold fails the mission;
            // it is won only if they never held up to the last check.
            if (matched) {
                decided = Completion::Failed_Mission;
            } else if (lastCheck) {
                decided = Completion::Completed;
            }
            break;
        case Duration::Once:
            if (matched) {
                decided = Completion::Completed;
            }
            break;
        case Duration::Always:
            if (!matched) {
                decided = Completion::Failed_Mission;
            } else if (lastCheck) {
                decided = Completion::Completed;
            }
            break;
    }

    if (decided != Completion::Completable) {
        CompletedState = decided;
        EventSystem::Instance().Raise(MissionCompletionEvent(this));
    }
    return matched;
}

std::string Mission::GetSaveString() const {
    return std::to_string(currentAmountOfLevelsCompleted) + "_" +
           std::to_string(currentAmountOfLevelPacksCompleted);
}

void Mission::SetSaveString(std::string_view s) {
    const std::vector<std::string_view> fields = TextSplit::Split(s, '_');
    if (fields.size() != 2) {
        engine::Log::Error("Mission progress string is not <levels>_<packs>. Save String is: " +
                           std::string(s));
        return;
    }
    currentAmountOfLevelsCompleted = IntegerParser::ParseOr(fields[0], 0);
    currentAmountOfLevelPacksCompleted = IntegerParser::ParseOr(fields[1], 0);
}

std::string Mission::GetMissionGoalSaveData() const {
    return JoinEntries(AllMissionGoalsOfThisMission, [](const MissionGoal& goal) {
        return std::pair{static_cast<int32_t>(goal.MyTypeOfMission), goal.MissionBorder};
    });
}

void Mission::SetMissionGoalSaveData(std::string_view s) {
    AllMissionGoalsOfThisMission =
        ReadEntries<MissionGoal>(s, [](MissionGoal& goal, int32_t type, int32_t border) {
            goal.MyTypeOfMission = static_cast<MissionGoal::TypeOfMissionGoal>(type);
            goal.MissionBorder = border;
        });
}

std::string Mission::GetMissionRewardSaveData() const {
    return JoinEntries(AllMissionRewardsOfThisMission, [](const MissionReward& reward) {
        return std::pair{static_cast<int32_t>(reward.MyTypeOfReward), reward.AmountOrIndex};
    });
}

void Mission::SetMissionRewardSaveData(std::string_view s) {
    AllMissionRewardsOfThisMission =
        ReadEntries<MissionReward>(s, [](MissionReward& reward, int32_t type, int32_t amount) {
            reward.MyTypeOfReward = static_cast<MissionReward::TypeOfReward>(type);
            reward.AmountOrIndex = amount;
        });
}
