#include "ui/LevelSelectPanel.h"

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/SucceedSwitchLevelPackEvent.h"
#include "flow/GameManager.h"
#include "level/Level.h"
#include "level/LevelPack.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void LevelSelectPanel::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &LevelSelectPanel::HandleSwitchLevelPackEvent));
}

void LevelSelectPanel::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &LevelSelectPanel::HandleSwitchLevelPackEvent));
}

void LevelSelectPanel::Start() {
    ShowLevel(GameManager::Instance()->CurrentLevelPack());
}

void LevelSelectPanel::HandleSwitchLevelPackEvent(SucceedSwitchLevelPackEvent& e) {
    ShowLevel(e.SwitchedLevelPack);
}

void LevelSelectPanel::ShowLevel(const LevelPack* pack) {
    if (pack == nullptr) {
        return;
    }
    if (levelImage) {
        // The image only draws the picture; the pack keeps owning it.
        levelImage->texture = const_cast<engine::Texture*>(pack->PictureOfPack());
    }
    const glm::vec4 colour = pack->ColorOfPack().ToVec4();
    for (const auto& image : coloredImages) {
        if (image) {
            image->color = colour;
        }
    }
    if (packName) {
        packName->text = pack->NameOfPack();
    }
    for (const auto& object : showOnLocked) {
        UtilityFunctions::ChangeActiveState(object.Get(), !pack->Unlocked);
    }
    for (const auto& object : showOnUnlocked) {
        UtilityFunctions::ChangeActiveState(object.Get(), pack->Unlocked);
    }
    const auto& levels = pack->LevelsOfThisPack();
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const ButtonImage& slot = levelButtons[i];
        const bool used = i < levels.size();
        UtilityFunctions::ChangeActiveState(slot.Parent.Get(), used);
        if (used) {
            // A level that no longer exists cannot be played, so it shows as locked.
            const Level* level = levels[i].Get();
            UtilityFunctions::ChangeActiveState(slot.Lock.Get(),
                                                level == nullptr || !level->Unlocked);
            if (i < levelCaptions.size() && levelCaptions[i]) {
                levelCaptions[i]->text = Caption(i, level);
            }
        }
    }
}

std::string LevelSelectPanel::Caption(size_t slot, const Level* level) {
    std::string caption = std::to_string(slot + 1);
    if (level == nullptr) {
        return caption;
    }
    if (!level->nameOfLevel.empty()) {
        caption += ". " + level->nameOfLevel;
    }
    if (level->Completed) {
        caption += "\nBest: " + std::to_string(level->Score);
    }
    return caption;
}

int32_t LevelSelectPanel::ShownLevelButtons() const {
    int32_t shown = 0;
    for (const ButtonImage& slot : levelButtons) {
        if (slot.Parent && slot.Parent->activeSelf()) {
            ++shown;
        }
    }
    return shown;
}

int32_t LevelSelectPanel::LockedLevels() const {
    int32_t locked = 0;
    for (const ButtonImage& slot : levelButtons) {
        if (slot.Parent && slot.Parent->activeSelf() && slot.Lock && slot.Lock->activeSelf()) {
            ++locked;
        }
    }
    return locked;
}

}  // namespace Bus_UI
