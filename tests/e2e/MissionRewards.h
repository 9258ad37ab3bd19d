#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The gold each authored mission pays, by mission index, as the game's data gives it.
inline std::map<long, long> MissionRewards() {
    std::ifstream in(std::string(BUSGAME_DATA_DIR) + "/missions.json");
    const nlohmann::json data = nlohmann::json::parse(in);
    std::map<long, long> rewards;
    for (const auto& mission : data.at("missions")) {
        long gold = 0;
        for (const auto& reward : mission.value("rewards", nlohmann::json::array())) {
            if (reward.at("type") == "Gold") {
                gold += reward.at("amount").get<long>();
            }
        }
        rewards[mission.at("index").get<long>()] = gold;
    }
    return rewards;
}

// The numbers of a list in a --print-state line ("key":[1,2]); empty when absent.
inline std::vector<long> ListField(const std::string& state, const std::string& key) {
    std::vector<long> values;
    const std::string label = "\"" + key + "\":[";
    size_t at = state.find(label);
    if (at == std::string::npos) {
        return values;
    }
    at += label.size();
    const size_t end = state.find(']', at);
    std::stringstream list(state.substr(at, end - at));
    std::string item;
    while (std::getline(list, item, ',')) {
        values.push_back(std::strtol(item.c_str(), nullptr, 10));
    }
    return values;
}

// The gold paid for the missions completed so far, by the played list of a stored mission
// string ("period|current missions|played missions", the played ones joined by '>').
inline long PlayedMissionGold(const std::string& missionSaveData,
                              const std::map<long, long>& rewards) {
    const size_t last = missionSaveData.rfind('|');
    if (last == std::string::npos) {
        return 0;
    }
    std::stringstream played(missionSaveData.substr(last + 1));
    std::string item;
    long gold = 0;
    while (std::getline(played, item, '>')) {
        if (!item.empty()) {
            const auto it = rewards.find(std::strtol(item.c_str(), nullptr, 10));
            gold += it != rewards.end() ? it->second : 0;
        }
    }
    return gold;
}
