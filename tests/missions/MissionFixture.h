#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "engine/time/WallClock.h"
#include "flow/SaveScore.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"

// An in-memory save that writes down every change and every batch, so a test sees what was
// saved, how often and together with what.
class JournalStore final : public engine::KeyValueStore {
public:
    std::vector<std::string> journal;

    int32_t GetInt(std::string_view key, int32_t defaultValue) override {
        const auto* value = Held<int32_t>(key);
        return value != nullptr ? *value : defaultValue;
    }
    void SetInt(std::string_view key, int32_t value) override {
        journal.push_back(std::string(key) + "=" + std::to_string(value));
        values_.insert_or_assign(std::string(key), value);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        const auto* value = Held<std::string>(key);
        return value != nullptr ? *value : std::string(defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        journal.push_back(std::string(key) + "=" + std::string(value));
        values_.insert_or_assign(std::string(key), std::string(value));
    }
    bool HasKey(std::string_view key) override { return values_.find(key) != values_.end(); }
    std::optional<Value> Find(std::string_view key) override {
        auto it = values_.find(key);
        return it != values_.end() ? std::optional<Value>(it->second) : std::nullopt;
    }
    void DeleteAll() override { values_.clear(); }
    std::vector<std::pair<std::string, std::string>> Entries() override {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, value] : values_) {
            const auto* number = std::get_if<int32_t>(&value);
            entries.emplace_back(
                key, number != nullptr ? std::to_string(*number) : std::get<std::string>(value));
        }
        return entries;
    }

protected:
    void OpenBatch() override { journal.push_back("open"); }
    void CommitBatch() override { journal.push_back("commit"); }
    void DropBatch() override { journal.push_back("drop"); }

private:
    template <class T>
    const T* Held(std::string_view key) const {
        auto it = values_.find(key);
        return it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
    }
    std::map<std::string, Value, std::less<>> values_;
};

// A fresh world on 1 January 2027 at 10:00, an empty journalled save and the mission manager with
// the missions a test authors.
class MissionManagerTest : public ::testing::Test {
protected:
    using CheckTime = Mission::CheckTime;
    using Completion = Mission::Completion;
    using Duration = Mission::Duration;
    using GoalType = Mission::MissionGoal::TypeOfMissionGoal;
    using RewardType = Mission::MissionReward::TypeOfReward;

    void SetUp() override {
        engine::Engine::Shutdown();
        auto store = std::make_unique<JournalStore>();
        save = store.get();
        engine::Store::Use(std::move(store));
        SaveScore::money = 0;
        SetDate("2027-01-01T10:00:00");
        engine::Random::Seed(7);
        manager = MissionManager::Instance();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::WallClock::Set(std::nullopt);
    }

    static void SetDate(const char* when) {
        std::optional<engine::WallClock::DateTime> date = engine::WallClock::Parse(when);
        ASSERT_TRUE(date.has_value()) << when;
        engine::WallClock::Set(date);
    }
    // Whole days from 1 January 2015 to the date.
    static int32_t DayOf(const char* when) {
        const int64_t seconds = engine::WallClock::ToSeconds(*engine::WallClock::Parse(when)) -
                                engine::WallClock::ToSeconds({2015, 1, 1, 0, 0, 0});
        return static_cast<int32_t>(seconds / 86400);
    }

    // An authored mission, added to the manager's list.
    std::shared_ptr<Mission> Author(int32_t index, CheckTime checkTime, Duration duration,
                                    bool daily = false) {
        auto mission = std::make_shared<Mission>(index);
        mission->NameOfMission = "Mission " + std::to_string(index);
        mission->CheckThisMissionAtThisTime = checkTime;
        mission->TheMissionGoalsShouldBeMatchedDuringThisDuration = duration;
        mission->DailyMission = daily;
        authored.push_back(mission);
        manager->allMissions = authored;
        return mission;
    }

    // The manager as the next launch finds it: a new instance that reads what this one saved.
    void Relaunch() {
        const std::string saved = engine::Store::Current().GetString("MissionSaveData", "");
        engine::Engine::Shutdown();
        manager = MissionManager::Instance();
        manager->allMissions = authored;
        manager->SetMissionManagerSaveData(saved);
        manager->Initialize();
    }

    // A checkpoint with no mistakes, or with `mistakes`.
    void Check(CheckTime checkTime, bool finishedLevel = false, int32_t mistakes = 0) {
        manager->CheckMissionsDuringGameTime(finishedLevel, false, mistakes, 0, 0, 0, 0, 0,
                                             checkTime);
    }
    // The end of a level as the level play reports it: the checkpoint, then the reset.
    void FinishLevel(int32_t mistakes = 0) {
        Check(CheckTime::CheckAtEndOfLevel, true, mistakes);
        manager->ResetMissionsCompletion();
    }

    std::vector<int32_t> CurrentIndexes() const {
        std::vector<int32_t> indexes;
        for (const auto& mission : manager->currentMissions) {
            indexes.push_back(mission->missionIndex);
        }
        return indexes;
    }
    std::vector<int32_t> GroupIndexes(CheckTime checkTime) const {
        std::vector<int32_t> indexes;
        for (const auto& mission : manager->missionsSeperatedInCheckTime[checkTime]) {
            indexes.push_back(mission->missionIndex);
        }
        return indexes;
    }

    JournalStore* save = nullptr;
    MissionManager* manager = nullptr;
    std::vector<std::shared_ptr<Mission>> authored;
};
