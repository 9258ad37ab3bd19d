// The mission manager's string as read from the save.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "missions/MissionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    std::string_view text = FuzzHarness::Text(data, size);
    MissionManager* missions = MissionManager::Instance();
    missions->SetMissionManagerSaveData(text);
    missions->Initialize();
    // Until missions exist, whatever was read is written back byte for byte.
    FuzzHarness::Require(missions->GetMissionManagerSaveData() == text,
                         "the mission string is written back as it was read");
    FuzzHarness::EndInput();
    return 0;
}
