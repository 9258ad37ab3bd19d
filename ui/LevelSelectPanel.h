#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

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
// one button per level of the pack with a lock on the levels not yet open, and a line telling the
// route of the level under the mouse (or, without one there, of the next level to play). The
// buttons themselves select levels; this panel only shows them.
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
    engine::Ref<engine::Text> levelDescription;  // may be empty

    void OnEnable() override;
    void OnDisable() override;
    // Shows the pack selected before this scene began.
    void Start() override;
    // Keeps the description line on the route the mouse points at.
    void Update() override;

    // Without a pack the panel keeps what it shows.
    void ShowLevel(const LevelPack* pack);
    void HandleSwitchLevelPackEvent(SucceedSwitchLevelPackEvent& e);

    // How many level slots are showing, and how many of those show their lock.
    int32_t ShownLevelButtons() const;
    int32_t LockedLevels() const;

    // The slot the description line tells of: the level button under `pointer` (screen pixels),
    // else the pack's first open level not yet won, else its last open one; -1 when the pack
    // shows no level.
    int32_t DescribedSlot(glm::vec2 pointer) const;

    // "2. Morning Rush", with a second line "Best: 915" once the level is won.
    static std::string Caption(size_t slot, const Level* level);
    // "Route 2: Commuters from the Library to ...", empty for a level without a description.
    static std::string Description(size_t slot, const Level* level);

private:
    void Describe(int32_t slot);

    const LevelPack* shown_ = nullptr;
    int32_t described_ = -2;  // the slot the line tells of; -2 before the first
};

}  // namespace Bus_UI
