/*
 * Turns missions.json into Mission objects, refusing the whole file at the first thing that breaks
 * a rule. Load drives the work: it parses the file, has ReadMission build one mission per list
 * entry, and then checks the references between missions once they have all been read. ReadMission
 * leans on three helpers, Named for words that stand for enum values, Indexes for lists of mission
 * numbers and Entries for lists of objects. Problems are reported through DataFileReader::Fail,
 * and Load turns the resulting exception into a false return and an error text.
 */
#include "content/MissionCatalog.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/DataFileReader.h"
#include "missions/Mission.h"

using nlohmann::json;

namespace {

using Goal = Mission::MissionGoal::TypeOfMissionGoal;
using Reward = Mission::MissionReward::TypeOfReward;

// The strings are the spellings the data file has to use, so renaming one breaks files that
// contain it. The array size is written by hand: if it were larger than the number of rows, the
// spare rows would have empty names and would match an empty text.
constexpr std::array<std::pair<std::string_view, Goal>, 15> kGoals{{
    {"None", Goal::None},
    {"Less_Than_This_Mistakes", Goal::Less_Than_This_Mistakes},
    {"More_Than_This_Mistakes", Goal::More_Than_This_Mistakes},
    {"Less_Than_This_Passengers", Goal::Less_Than_This_Passengers},
    {"More_Than_This_Passengers", Goal::More_Than_This_Passengers},
    {"Less_Than_This_Speed", Goal::Less_Than_This_Speed},
    {"More_Than_This_Speed", Goal::More_Than_This_Speed},
    {"Less_Than_This_Time_Left_For_Level", Goal::Less_Than_This_Time_Left_For_Level},
    {"More_Than_This_Time_Left_For_Level", Goal::More_Than_This_Time_Left_For_Level},
    {"Less_Than_This_Time_Left_For_Level_Part", Goal::Less_Than_This_Time_Left_For_Level_Part},
    {"More_Than_This_Time_Left_For_Level_Part", Goal::More_Than_This_Time_Left_For_Level_Part},
    {"Less_Than_This_Happiness", Goal::Less_Than_This_Happiness},
    {"More_Than_This_Happiness", Goal::More_Than_This_Happiness},
    {"More_Than_This_Levels_Completed", Goal::More_Than_This_Levels_Completed},
    {"More_Than_This_Level_Packs_Completed", Goal::More_Than_This_Level_Packs_Completed},
}};

constexpr std::array<std::pair<std::string_view, Reward>, 7> kRewards{{
    {"None", Reward::None},
    {"Gold", Reward::Gold},
    {"Free_Paint", Reward::Free_Paint},
    {"Free_Car", Reward::Free_Car},
    {"Free_Driver", Reward::Free_Driver},
    {"Specific_Car", Reward::Specific_Car},
    {"Specific_Driver", Reward::Specific_Driver},
}};

constexpr std::array<std::pair<std::string_view, Mission::CheckTime>, 6> kCheckTimes{{
    {"NeverCheck", Mission::CheckTime::NeverCheck},
    {"CheckAtStartOfGame", Mission::CheckTime::CheckAtStartOfGame},
    {"CheckDuringGameUpdate", Mission::CheckTime::CheckDuringGameUpdate},
    {"CheckAtEndOfLevelPart", Mission::CheckTime::CheckAtEndOfLevelPart},
    {"CheckAtEndOfLevel", Mission::CheckTime::CheckAtEndOfLevel},
    {"CheckAtEndOfLevelPack", Mission::CheckTime::CheckAtEndOfLevelPack},
}};

constexpr std::array<std::pair<std::string_view, Mission::Duration>, 3> kDurations{{
    {"Never", Mission::Duration::Never},
    {"Once", Mission::Duration::Once},
    {"Always", Mission::Duration::Always},
}};

// The value named by the text field `key`; the error lists the names allowed.
template <typename Enum, size_t N>
Enum Named(const DataFileReader& file, const json& object, const std::string& entry,
           const char* key, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    // The comparison is exact, including case: with kDurations, "Once" gives Duration::Once, while
    // "once" matches nothing and falls through to the error.
    const std::string text = file.Text(object, entry, key);
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
    }
    // Built only after the search has failed. For kDurations the message ends in "is none of
    // Never, Once, Always".
    std::string allowed;
    for (const auto& [name, value] : names) {
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    // No return follows, so this relies on Fail throwing rather than coming back.
    file.Fail(entry + "." + key, "\"" + text + "\" is none of " + allowed);
}

// An optional list of mission indexes (absent or empty: none).
std::vector<int32_t> Indexes(const DataFileReader& file, const json& object,
                             const std::string& entry, const char* key) {
    std::vector<int32_t> indexes;
    if (!object.contains(key)) {
        return indexes;
    }
    const json& list = object.at(key);
    const std::string where = entry + "." + key;
    // A key that is present but holds null or a single number is an error; only an absent key
    // counts as "none".
    if (!list.is_array() || list.size() > MissionCatalog::kMaxMissions) {
        file.Fail(where, "expected a list of at most " +
                             std::to_string(MissionCatalog::kMaxMissions) + " mission indexes");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number_integer()) {
            file.Fail(DataFileReader::Entry(where, i), "expected a whole number");
        }
        // The JSON library may hold a number above the int64_t range as unsigned. Converting it
        // here makes it negative, for example 18446744073709551615 becomes -1, so the range check
        // below still rejects it.
        const int64_t value = list[i].get<int64_t>();
        if (value < 0 || value > std::numeric_limits<int32_t>::max()) {
            file.Fail(DataFileReader::Entry(where, i), "must be a mission index of 0 or more");
        }
        // The cast cannot lose anything after the range check. Order and duplicates are kept as
        // written, and whether such a mission exists is checked later in Load.
        indexes.push_back(static_cast<int32_t>(value));
    }
    return indexes;
}

// An optional list of at most kMaxEntries objects (absent: none).
const json& Entries(const DataFileReader& file, const json& object, const std::string& entry,
                    const char* key) {
    // Static because the function returns a reference: a local empty array would be gone by the
    // time the caller loops over it. In the other case the reference points into `object`, which
    // therefore has to outlive its use.
    static const json kNone = json::array();
    if (!object.contains(key)) {
        return kNone;
    }
    const json& list = object.at(key);
    if (!list.is_array() || list.size() > MissionCatalog::kMaxEntries) {
        file.Fail(entry + "." + key,
                  "expected a list of at most " + std::to_string(MissionCatalog::kMaxEntries));
    }
    return list;
}

// Builds one mission from its JSON object. `entry` is the path of that object, extended for each
// nested goal or reward so that an error points at the exact element.
std::shared_ptr<Mission> ReadMission(const DataFileReader& file, const json& value,
                                     const std::string& entry) {
    // Fits in int32_t, whose maximum is 2147483647, with either sign. It limits the mission index
    // to 0 to 1000000000 and a goal's border to the same size on both sides of zero.
    constexpr int kBig = 1000000000;
    auto mission = std::make_shared<Mission>(file.Integer(value, entry, "index", 0, kBig));
    mission->NameOfMission = file.Text(value, entry, "name");
    mission->MissionDescription = file.Text(value, entry, "description");
    mission->CompleteDescription = file.Text(value, entry, "completeDescription");
    mission->DailyMission = file.Flag(value, entry, "daily", false);
    mission->CheckThisMissionAtThisTime = Named(file, value, entry, "check", kCheckTimes);
    mission->TheMissionGoalsShouldBeMatchedDuringThisDuration =
        Named(file, value, entry, "duration", kDurations);
    // An absent or empty list leaves the mission without goals, which is accepted here; the same
    // holds for rewards below.
    const json& goals = Entries(file, value, entry, "goals");
    for (size_t i = 0; i < goals.size(); ++i) {
        const std::string at = DataFileReader::Entry(entry + ".goals", i);
        Mission::MissionGoal goal;
        goal.MyTypeOfMission = Named(file, goals[i], at, "type", kGoals);
        goal.MissionBorder = file.Integer(goals[i], at, "border", -kBig, kBig);
        mission->AllMissionGoalsOfThisMission.push_back(goal);
    }
    const json& rewards = Entries(file, value, entry, "rewards");
    for (size_t i = 0; i < rewards.size(); ++i) {
        const std::string at = DataFileReader::Entry(entry + ".rewards", i);
        Mission::MissionReward reward;
        reward.MyTypeOfReward = Named(file, rewards[i], at, "type", kRewards);
        // Rewards are added to money one by one; a bound keeps a sum of them far from the
        // stored integer's limit.
        reward.AmountOrIndex = file.Integer(rewards[i], at, "amount", 0, 1000000);
        mission->AllMissionRewardsOfThisMission.push_back(reward);
    }
    mission->notAvailableWhenTheseMissionsAreCurrentlyPlayed =
        Indexes(file, value, entry, "blockedWhileCurrent");
    mission->notAvailableWhenTheseMissionsHaveBeenPlayed =
        Indexes(file, value, entry, "blockedOncePlayed");
    mission->notAvailableWhenTheseMissionsHaveNotBeenPlayed =
        Indexes(file, value, entry, "needsPlayed");
    return mission;
}

}  // namespace

// Replaces the catalog's contents with the missions in `folder`. Returns false and fills `error`
// if the file is rejected; on success `error` is left untouched.
bool MissionCatalog::Load(const std::string& folder, std::string& error) {
    // Cleared before reading, so a failed load leaves the catalog empty instead of holding the
    // missions of an earlier load.
    missions_.clear();
    try {
        DataFileReader file("missions.json");
        const json root = file.Parse(folder + "/missions.json");
        const json& list = file.List(root, "file", "missions");
        if (list.size() > kMaxMissions) {
            file.Fail("missions", "holds more than " + std::to_string(kMaxMissions) + " missions");
        }
        // Missions gather in this local list and reach missions_ only after every check has
        // passed, so a file that fails halfway never leaves part of its missions behind.
        std::vector<std::shared_ptr<Mission>> read;
        std::set<int32_t> indexes;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string entry = DataFileReader::Entry("missions", i);
            std::shared_ptr<Mission> mission = ReadMission(file, list[i], entry);
            // Saves name missions by index, so two with one index would share their progress.
            if (!indexes.insert(mission->missionIndex).second) {
                file.Fail(entry + ".index",
                          std::to_string(mission->missionIndex) + " is used twice");
            }
            read.push_back(std::move(mission));
        }
        // A list naming a mission the file does not have would keep its mission blocked, or
        // free, for ever.
        for (size_t i = 0; i < read.size(); ++i) {
            const Mission& m = *read[i];
            // Pairs each list with its key in the file, so one loop can check all three and still
            // name the right key in the error. The pointers refer to the mission's own vectors,
            // which stay in place while `read` is unchanged.
            const std::pair<const char*, const std::vector<int32_t>*> lists[] = {
                {"blockedWhileCurrent", &m.notAvailableWhenTheseMissionsAreCurrentlyPlayed},
                {"blockedOncePlayed", &m.notAvailableWhenTheseMissionsHaveBeenPlayed},
                {"needsPlayed", &m.notAvailableWhenTheseMissionsHaveNotBeenPlayed}};
            for (const auto& [key, indexList] : lists) {
                for (size_t k = 0; k < indexList->size(); ++k) {
                    if (!indexes.contains((*indexList)[k])) {
                        file.Fail(DataFileReader::Entry(
                                      DataFileReader::Entry("missions", i) + "." + key, k),
                                  "no mission has the index " + std::to_string((*indexList)[k]));
                    }
                }
            }
        }
        missions_ = std::move(read);
    } catch (const DataFileReader::Error& e) {
        error = e.what();
        return false;
    }
    return true;
}
