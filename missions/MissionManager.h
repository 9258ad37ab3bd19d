#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"

// The player's missions. Until missions exist it keeps the stored mission string exactly as it
// was read, so a save is never lost or rewritten.
class MissionManager : public Singleton<MissionManager> {
public:
    void Initialize() {}
    std::string GetMissionManagerSaveData() const { return savedString; }
    void SetMissionManagerSaveData(std::string_view saveString) { savedString = saveString; }

private:
    std::string savedString;
};
