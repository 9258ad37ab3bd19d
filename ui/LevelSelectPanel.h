#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/Panel.h"

class Level;
class LevelPack;
class SucceedSwitchLevelPackEvent;

namespace Bus_UI {

// The level selection: the current pack's picture, name and colour, whether the pack is locked,
// and one button per level of the pack with a lock on the levels not yet open. The buttons
// themselves select levels; this panel only shows them.
class LevelSelectPanel : public engine::ComponentBase<LevelSelectPanel, Panel> {
public:
    // One level slot: slot i stands for level i of the pack.
    struct ButtonImage {
        engine::Ref<engine::GameObject> Parent;  // the level button
        engine::Ref<engine::GameObject> Lock;    // its lock symbol
    };

    LevelSelectPanel() { myType = TypeOfPanel::LEVEL_SELECT; }

    engine::Ref<engine::RawImage> levelImage;               // shows the pack's picture
    std::vector<engine::Ref<engine::Image>> coloredImages;  // tinted with the pack's colour
    std::vector<engine::Ref<engine::GameObject>> showOnLocked;
    std::vector<engine::Ref<engine::GameObject>> showOnUnlocked;
    std::vector<ButtonImage> levelButtons;
    engine::Ref<engine::Text> packName;  // may be empty
    // Per slot, may be empty: the level's number and name, and its best score once won.
    std::vector<engine::Ref<engine::Text>> levelCaptions;

    void OnEnable() override;
    void OnDisable() override;
    // Shows the pack selected before this scene began.
    void Start() override;

    // Without a pack the panel keeps what it shows.
    void ShowLevel(const LevelPack* pack);
    void HandleSwitchLevelPackEvent(SucceedSwitchLevelPackEvent& e);

    // How many level slots are showing, and how many of those show their lock.
    int32_t ShownLevelButtons() const;
    int32_t LockedLevels() const;

    // "2. Morning Rush", with a second line "Best: 915" once the level is won.
    static std::string Caption(size_t slot, const Level* level);
};

}  // namespace Bus_UI
