// The game manager's progress string ("<pack>#<level>#0:<pack 0>#1:<pack 1>...") as read from
// the save, followed by the start-up selection that takes the saved pack and level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "FuzzWorld.h"
#include "flow/GameManager.h"
#include "level/LevelPack.h"

namespace {

void RequireSelectionInRange(const GameManager& manager) {
    int32_t packs = static_cast<int32_t>(manager.AllLevelPacks().size());
    FuzzHarness::Require(manager.CurrentLevelPackIndex() >= 0 &&
                             manager.CurrentLevelPackIndex() < packs &&
                             manager.CurrentLevelPack() != nullptr,
                         "start-up selects a pack that exists");
    int32_t levels = static_cast<int32_t>(manager.CurrentLevelPack()->LevelsOfThisPack().size());
    FuzzHarness::Require(manager.CurrentLevelIndex() >= 0 && manager.CurrentLevelIndex() < levels &&
                             manager.CurrentLevel() != nullptr,
                         "start-up selects a level of the selected pack");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    {
        FuzzWorld world;
        GameManager* manager = GameManager::Instance();
        manager->allLevelPacks = world.Packs();
        manager->SetLevelPackSaveData(FuzzHarness::Text(data, size));
        manager->Initialize();
        RequireSelectionInRange(*manager);

        // The next launch reads what this one writes and arrives at the same place.
        const std::string written = manager->GetLevelPackSaveData();
        FuzzHarness::EndInput();
        FuzzHarness::BeginInput();
        FuzzWorld nextWorld;
        GameManager* next = GameManager::Instance();
        next->allLevelPacks = nextWorld.Packs();
        next->SetLevelPackSaveData(written);
        next->Initialize();
        FuzzHarness::Require(next->GetLevelPackSaveData() == written,
                             "a written progress string reads back the same");
    }
    FuzzHarness::EndInput();
    return 0;
}
