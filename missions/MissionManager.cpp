/*
 * Keeps the player's missions moving from authored entries to current copies to played indexes.
 * Copies enter currentMissions from the save string, from the standing offer or from the daily
 * draw, and the same objects are shared with the groups by check time that the checkpoints walk.
 * Evaluating a mission can raise a completion event, which comes back here to pay the reward, move
 * the mission out of the current list and save. The save has to be loaded before Initialize,
 * because the offers depend on what is already current or played.
 */
#include "missions/MissionManager.h"

#include <algorithm>
#include <limits>

#include "core/EventSystem.h"
#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "flow/SaveScore.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr Mission::CheckTime kAllCheckTimes[] = {Mission::CheckTime::NeverCheck,
                                                 Mission::CheckTime::CheckAtStartOfGame,
                                                 Mission::CheckTime::CheckDuringGameUpdate,
                                                 Mission::CheckTime::CheckAtEndOfLevelPart,
                                                 Mission::CheckTime::CheckAtEndOfLevel,
                                                 Mission::CheckTime::CheckAtEndOfLevelPack};

}  // namespace

// Completions reach this object only while it is enabled, because CompleteMission is called from
// the event handler alone.
void MissionManager::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &MissionManager::HandleMissionComplesionEvent));
}

void MissionManager::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &MissionManager::HandleMissionComplesionEvent));
}

// The order matters: the regrouping starts from cleared groups, so missions grouped by the first
// offer are not listed twice, and loaded missions, which nothing has grouped yet, join them. The
// daily draw follows, since its choice depends on which missions are current. The last step offers
// again, but missions that are already current are passed over.
void MissionManager::Initialize() {
    OfferStandingMissions();
    ResetCurrentMissionsInMissionsSeperated();
    CheckForDailyMissions();
    ResetMissionsCompletion();
}

void MissionManager::OfferStandingMissions() {
    // The list grows while the loop runs, so authored order can decide between missions that
    // exclude each other. If mission 2 may not run beside mission 1 and 1 comes first, 1 is added
    // and 2 is then refused. The null test stands first because the other conditions dereference
    // the pointer.
    for (const std::shared_ptr<Mission>& authored : allMissions) {
        if (authored == nullptr || authored->DailyMission ||
            FindCurrent(authored->missionIndex) != nullptr ||
            Contains(playedMissions, authored->missionIndex) ||
            !CheckIfMissionIsAllowed(*authored)) {
            continue;
        }
        // State is set on the copy, and the entry in allMissions stays as the template for later
        // offers and loads.
        std::shared_ptr<Mission> copy = authored->Clone();
        copy->CompletedState = Mission::Completion::Completable;
        currentMissions.push_back(copy);
        AddToGroup(copy);
    }
}

void MissionManager::ResetCurrentMissionsInMissionsSeperated() {
    missionsSeperatedInCheckTime.clear();
    // Indexing the map creates an empty group for each check time, so every checkpoint finds its
    // key even when no mission uses it.
    for (CheckTime checkTime : kAllCheckTimes) {
        missionsSeperatedInCheckTime[checkTime];
    }
    for (const std::shared_ptr<Mission>& mission : currentMissions) {
        AddToGroup(mission);
    }
}

void MissionManager::AddToGroup(const std::shared_ptr<Mission>& mission) {
    if (mission != nullptr) {
        // The group holds the same object as currentMissions, so a state change made through one
        // is seen through the other.
        missionsSeperatedInCheckTime[mission->CheckThisMissionAtThisTime].push_back(mission);
    }
}

void MissionManager::CheckForDailyMissions() {
    // Zero would divide by zero below, and a negative length would turn the sign of the period
    // count. Nothing has been changed when this returns.
    if (secondsTillNewDailyMissionAppears <= 0) {
        engine::Log::Error("The length of a daily mission period is not positive: " +
                               std::to_string(secondsTillNewDailyMissionAppears),
                           this);
        return;
    }
    // With the default start and length, ten days and five hours after the start are 882000
    // seconds, and 882000 / 86400 gives period 10.
    const int64_t seconds =
        engine::WallClock::LocalSeconds() - engine::WallClock::ToSeconds(startTime);
    // Integer division truncates toward zero, as the count of whole periods should.
    const int64_t wholePeriods = seconds / secondsTillNewDailyMissionAppears;
    // Clamped while still 64 bits wide, so a very distant clock gives the nearest int32_t limit
    // instead of a wrapped number.
    const auto period = static_cast<int32_t>(std::clamp<int64_t>(
        wholePeriods, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // The same period, or an earlier one after the clock was set back, brings no new mission. With
    // 600 stored, period 600 returns here and 601 goes on. Several missed days still give one
    // mission, as only the latest period is remembered.
    if (period <= lastMomentDailyMissionsWereShown) {
        return;
    }
    // Set before the draw, so when no candidate is allowed, later calls in the same period stop at
    // the test above.
    lastMomentDailyMissionsWereShown = period;

    std::vector<const Mission*> candidates;
    for (const std::shared_ptr<Mission>& authored : allMissions) {
        // Played missions are not filtered out here, so a daily mission can return on a later day
        // unless its own lists forbid it.
        if (authored != nullptr && authored->DailyMission) {
            candidates.push_back(authored.get());
        }
    }
    const int count = static_cast<int>(candidates.size());
    const Mission* chosen = nullptr;
    // Draw k chooses among the first count - k candidates; the list is not shortened, so a
    // rejected candidate may come up again.
    for (int k = 0; k < count && chosen == nullptr; ++k) {
        // With three candidates the draws choose among three, then two, then one. With none, the
        // loop body does not run and no empty range is requested.
        const Mission* drawn = candidates[static_cast<size_t>(engine::Random::Range(0, count - k))];
        if (CheckIfMissionIsAllowed(*drawn)) {
            chosen = drawn;
        }
    }
    if (chosen == nullptr) {
        // The new period number reaches the store with the next save of the mission data.
        return;
    }
    std::shared_ptr<Mission> copy = chosen->Clone();
    copy->CompletedState = Mission::Completion::Completable;
    // An unfinished daily mission from an earlier period stays in currentMissions; only
    // currentDailyMission moves on to the new one.
    currentMissions.push_back(copy);
    currentDailyMission = copy;
    // Grouped at once, so today's mission can be completed today and not only after a restart.
    AddToGroup(copy);
    // Saved last, so the period number and the new current mission are written together.
    SaveScore::Instance()->SaveMissionData();
}

// Each of the three lists can veto the mission, and a mission whose lists are all empty is
// allowed. If it requires missions 1 and 4 to have been played and only 1 has been, it is refused
// until 4 is in playedMissions too.
bool MissionManager::CheckIfMissionIsAllowed(const Mission& mission) const {
    for (const std::shared_ptr<Mission>& current : currentMissions) {
        if (current != nullptr && Contains(mission.notAvailableWhenTheseMissionsAreCurrentlyPlayed,
                                           current->missionIndex)) {
            return false;
        }
    }
    for (int32_t index : mission.notAvailableWhenTheseMissionsHaveBeenPlayed) {
        if (Contains(playedMissions, index)) {
            return false;
        }
    }
    for (int32_t index : mission.notAvailableWhenTheseMissionsHaveNotBeenPlayed) {
        if (!Contains(playedMissions, index)) {
            return false;
        }
    }
    return true;
}

// Nothing is returned: a mission reports its completion through an event, which is handled before
// the loop goes on to the next mission.
void MissionManager::CheckMissionsDuringGameTime(bool justFinishedLevel, bool justFinishedLevelPack,
                                                 int32_t amountOfMistakes,
                                                 int32_t amountOfPassengers, int32_t amountOfSpeed,
                                                 int32_t amountOfTimeForLevel,
                                                 int32_t amountOfTimeForLevelPart,
                                                 int32_t amountOfHappiness, CheckTime checkTime) {
    // The groups a checkpoint evaluates, in order.
    CheckTime groups[2] = {checkTime, checkTime};
    size_t groupCount = 1;
    // Passed to the missions to tell a final evaluation from one that will be repeated; only the
    // check during play is not final.
    bool lastCheck = true;
    switch (checkTime) {
        case CheckTime::CheckDuringGameUpdate:
            lastCheck = false;
            break;
        case CheckTime::CheckAtEndOfLevelPart:
        case CheckTime::CheckAtEndOfLevelPack:
        case CheckTime::CheckAtStartOfGame:
            break;
        case CheckTime::CheckAtEndOfLevel:
            // The end of a level is also the last check of the missions watched during play.
            groups[1] = CheckTime::CheckDuringGameUpdate;
            groupCount = 2;
            break;
        // NeverCheck ends up here, so its group exists but is not evaluated.
        default:
            return;
    }
    for (size_t g = 0; g < groupCount; ++g) {
        const CheckTime group = groups[g];
        // Completion handlers run inside the evaluation and may change the lists, so the group is
        // looked up again for every mission, each mission is held while it is evaluated, and
        // missions that join the group meanwhile wait for the next checkpoint. This also keeps
        // the every-frame check free of allocations.
        auto found = missionsSeperatedInCheckTime.find(group);
        // The count is taken once, so a mission appended by a handler is not reached in this pass.
        const size_t count = found != missionsSeperatedInCheckTime.end() ? found->second.size() : 0;
        for (size_t i = 0; i < count; ++i) {
            found = missionsSeperatedInCheckTime.find(group);
            // A handler may also have shortened the group. If the count was 3 and the group now
            // holds 1, the pass stops at i = 1 instead of reading past the end.
            if (found == missionsSeperatedInCheckTime.end() || i >= found->second.size()) {
                break;
            }
            const std::shared_ptr<Mission> mission = found->second[i];
            if (mission != nullptr) {
                mission->IsMissionCompleted(lastCheck, justFinishedLevel, justFinishedLevelPack,
                                            amountOfMistakes, amountOfPassengers, amountOfSpeed,
                                            amountOfTimeForLevel, amountOfTimeForLevelPart,
                                            amountOfHappiness);
            }
        }
    }
}

void MissionManager::ResetMissionsCompletion() {
    // Runs between levels, so a mission unlocked by a completion is there for the next level.
    OfferStandingMissions();
    // Completed missions have already left currentMissions and keep their state, so this gives
    // only unfinished and failed ones another try.
    for (const std::shared_ptr<Mission>& mission : currentMissions) {
        if (mission != nullptr) {
            mission->CompletedState = Mission::Completion::Completable;
        }
    }
}

// An event without a mission is ignored, as is one whose mission is in any state other than
// Completed.
void MissionManager::HandleMissionComplesionEvent(MissionCompletionEvent& e) {
    // Failures are settled by the reset at the end of the level.
    if (e.TheMission != nullptr && e.TheMission->CompletedState == Mission::Completion::Completed) {
        CompleteMission(*e.TheMission);
    }
}

// The played index is added and the current entry removed before saving, so the saved string lists
// the mission as played and no longer as current.
void MissionManager::CompleteMission(Mission& mission) {
    SaveScore* save = SaveScore::Instance();
    // The reward and the saved mission list are written together: a kill keeps both or neither.
    engine::StoreBatch batch = save->Batch();
    for (const Mission::MissionReward& reward : mission.AllMissionRewardsOfThisMission) {
        // Rewards of other types pay nothing here.
        if (reward.MyTypeOfReward == Mission::MissionReward::TypeOfReward::Gold) {
            save->AddMoney(reward.AmountOrIndex);
        }
    }
    playedMissions.push_back(mission.missionIndex);
    // Compared by address, so exactly the object that was completed is removed, even if another
    // copy has the same index.
    auto current = std::find_if(
        currentMissions.begin(), currentMissions.end(),
        [&mission](const std::shared_ptr<Mission>& held) { return held.get() == &mission; });
    if (current != currentMissions.end()) {
        // The other listeners of this completion still read the mission after this returns.
        completedMissions.push_back(std::move(*current));
        // Moving left an empty pointer in this slot, which is now removed. The groups are not
        // touched, so the positions used by a checkpoint that is still running do not shift.
        currentMissions.erase(current);
    }
    save->SaveMissionData();
    batch.Commit();
}

// The result is not owned by the caller; it lives as long as a list here holds the mission.
Mission* MissionManager::FindCurrent(int32_t missionIndex) const {
    for (const std::shared_ptr<Mission>& mission : currentMissions) {
        if (mission != nullptr && mission->missionIndex == missionIndex) {
            return mission.get();
        }
    }
    return nullptr;
}

const Mission* MissionManager::FindAuthored(int32_t missionIndex) const {
    for (const std::shared_ptr<Mission>& mission : allMissions) {
        if (mission != nullptr && mission->missionIndex == missionIndex) {
            return mission.get();
        }
    }
    return nullptr;
}

std::string MissionManager::GetMissionManagerSaveData() const {
    std::string text = std::to_string(lastMomentDailyMissionsWereShown) + "|";
    // A flag rather than the loop position decides about the separator, because a skipped null
    // entry at the front would otherwise leave a leading '>'.
    bool first = true;
    for (const std::shared_ptr<Mission>& mission : currentMissions) {
        if (mission == nullptr) {
            continue;
        }
        if (!first) {
            text += '>';
        }
        first = false;
        // The progress text of a mission must not contain '|', '>' or '=', since loading splits on
        // all three.
        text += std::to_string(mission->missionIndex) + "=" + mission->GetSaveString();
    }
    // Written even when there is nothing to list, so an empty state gives "0||" and keeps its
    // three fields.
    text += '|';
    for (size_t i = 0; i < playedMissions.size(); ++i) {
        if (i > 0) {
            text += '>';
        }
        text += std::to_string(playedMissions[i]);
    }
    return text;
}

// Loaded entries are appended to currentMissions and playedMissions, so this belongs on a manager
// whose lists are still empty. A wrong number of fields returns before anything is changed.
void MissionManager::SetMissionManagerSaveData(std::string_view s) {
    const std::vector<std::string_view> fields = TextSplit::Split(s, '|');
    if (fields.size() != 3) {
        engine::Log::Error("Mission List Save String is not3. Save String is: " + std::string(s),
                           this);
        return;
    }
    lastMomentDailyMissionsWereShown = IntegerParser::ParseOr(fields[0], 0);

    if (!fields[1].empty()) {
        for (std::string_view item : TextSplit::Split(fields[1], '>')) {
            const std::vector<std::string_view> parts = TextSplit::Split(item, '=');
            if (parts.size() != 2) {
                engine::Log::Error("Mission Save String is not 2. Save String is: " +
                                       std::string(item) + "of" + std::string(fields[1]),
                                   this);
                // One malformed item costs only itself; the remaining missions are still loaded.
                continue;
            }
            const std::optional<int32_t> index = IntegerParser::TryParse(parts[0]);
            const Mission* authored = index ? FindAuthored(*index) : nullptr;
            // An index no authored mission has any more is dropped without a word.
            if (authored == nullptr) {
                continue;
            }
            // The authored entry supplies the rules and the saved text only the progress. The copy
            // is not grouped here; Initialize does that afterwards.
            std::shared_ptr<Mission> copy = authored->Clone();
            copy->SetSaveString(parts[1]);
            currentMissions.push_back(copy);
            // If several daily missions were saved, the last one wins. New ones are appended at
            // the end, so that is the most recent.
            if (copy->DailyMission) {
                currentDailyMission = copy;
            }
        }
    }

    for (std::string_view part : TextSplit::Split(fields[2], '>')) {
        // A piece that is not a number is skipped without a message.
        if (const std::optional<int32_t> index = IntegerParser::TryParse(part)) {
            playedMissions.push_back(*index);
        }
    }
}
