#pragma once

#include <memory>
#include <string>
#include <vector>

class Mission;

// The authored missions, read from missions.json: names, goals, rewards, when they are checked,
// how the goals must hold, and which missions make them available or not.
class MissionCatalog {
public:
    // Reads folder/missions.json; false with `error` naming the file, the entry and the fault,
    // and no mission kept, when anything in it is wrong.
    bool Load(const std::string& folder, std::string& error);

    const std::vector<std::shared_ptr<Mission>>& Missions() const { return missions_; }

    // The most missions, goals and rewards a file may hold: enough for any real list, small
    // enough that a runaway file is refused instead of read.
    static constexpr size_t kMaxMissions = 1000;
    static constexpr size_t kMaxEntries = 16;

private:
    std::vector<std::shared_ptr<Mission>> missions_;
};
