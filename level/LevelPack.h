#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"

namespace engine {
class Texture;
}
class Level;

// A group of levels played in order, shown together on the level selection.
class LevelPack {
public:
    std::string nameOfPack;
    engine::Color colorOfPack = engine::Color::White;
    const engine::Texture* pictureOfPack = nullptr;
    std::vector<engine::Ref<Level>> levelsOfThisPack;  // the last one is the pack's last level
    bool Unlocked = true;

    const std::string& NameOfPack() const { return nameOfPack; }
    engine::Color ColorOfPack() const { return colorOfPack; }
    const engine::Texture* PictureOfPack() const { return pictureOfPack; }
    const std::vector<engine::Ref<Level>>& LevelsOfThisPack() const { return levelsOfThisPack; }

    // "Unlocked|0=<level 0>|1=<level 1>...", for example "1|0=1_1_900|1=1_0_0|2=0_0_0".
    std::string GetSaveData() const;
    // Reads a pack string; malformed level fields are skipped, unnamed levels keep their state.
    void SetSaveData(std::string_view saveString);
};
