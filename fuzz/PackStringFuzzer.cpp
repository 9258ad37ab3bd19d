// A level pack's string ("Unlocked|0=<level>|1=<level>...") as read from the save.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "engine/object/Objects.h"
#include "level/Level.h"
#include "level/LevelPack.h"

namespace {

// Three levels, as the first shipped pack has; the first one unlocked.
void Fill(LevelPack& pack) {
    for (int i = 0; i < 3; ++i) {
        Level* level = engine::CreateTemplate("Level")->AddComponent<Level>();
        level->Unlocked = i == 0;
        pack.levelsOfThisPack.push_back(level);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    {
        LevelPack pack;
        Fill(pack);
        pack.SetSaveData(FuzzHarness::Text(data, size));
        const std::string written = pack.GetSaveData();

        LevelPack copy;
        Fill(copy);
        copy.Unlocked = !pack.Unlocked;
        copy.SetSaveData(written);
        FuzzHarness::Require(copy.GetSaveData() == written,
                             "a written pack string reads back the same");
    }
    FuzzHarness::EndInput();
    return 0;
}
