// A level's progress string ("Unlocked_Completed_Score") as read from the save.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "core/TextSplit.h"
#include "engine/object/Objects.h"
#include "level/Level.h"

namespace {

// Every field is set explicitly, so each check starts from known values whatever the template
// holds.
Level* MakeLevel(bool unlocked, bool completed, int32_t score) {
    Level* level = engine::CreateTemplate("Level")->AddComponent<Level>();
    level->Unlocked = unlocked;
    level->Completed = completed;
    level->Score = score;
    return level;
}

bool SameProgress(const Level& a, const Level& b) {
    return a.Unlocked == b.Unlocked && a.Completed == b.Completed && a.Score == b.Score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    std::string_view text = FuzzHarness::Text(data, size);
    // Neither flag is false and the score is not zero, so a short string that still cleared a
    // field would show.
    Level* level = MakeLevel(true, true, 77);
    level->SetData(text);
    // "1_0" and "1_0_5_9" both miss the count of three and must leave 1, 1 and 77 alone. With
    // three fields no particular result is demanded here; only the round trip below judges it.
    if (TextSplit::Split(text, '_').size() != 3) {
        FuzzHarness::Require(level->Unlocked && level->Completed && level->Score == 77,
                             "a level string without three fields changes nothing");
    }
    // What the game writes back must read as the same progress.
    Level* copy = MakeLevel(false, false, 0);
    // The copy starts with the opposite flags and score 0, so a read that did nothing cannot pass
    // for an unchanged level.
    copy->SetData(level->GetSaveData());
    FuzzHarness::Require(SameProgress(*level, *copy), "a written level string reads back the same");
    FuzzHarness::EndInput();
    return 0;
}
