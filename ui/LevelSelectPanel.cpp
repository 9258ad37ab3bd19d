#include "ui/LevelSelectPanel.h"

#include <algorithm>

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/SucceedSwitchLevelPackEvent.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiSystem.h"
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
    shown_ = pack;
    described_ = -2;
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
    Describe(DescribedSlot(engine::Input::mousePosition()));
}

void LevelSelectPanel::Update() {
    if (IsVisable()) {
        Describe(DescribedSlot(engine::Input::mousePosition()));
    }
}

void LevelSelectPanel::Describe(int32_t slot) {
    if (slot == described_ || !levelDescription) {
        return;
    }
    described_ = slot;
    const Level* level = nullptr;
    if (shown_ != nullptr && slot >= 0 &&
        static_cast<size_t>(slot) < shown_->LevelsOfThisPack().size()) {
        level = shown_->LevelsOfThisPack()[static_cast<size_t>(slot)].Get();
    }
    levelDescription->text = level != nullptr ? Description(static_cast<size_t>(slot), level) : "";
}

int32_t LevelSelectPanel::DescribedSlot(glm::vec2 pointer) const {
    if (shown_ == nullptr || !shown_->Unlocked) {
        return -1;
    }
    const auto& levels = shown_->LevelsOfThisPack();
    const size_t used = std::min(levels.size(), levelButtons.size());
    // The button under the pointer, or one whose child (its caption, its lock) is.
    for (engine::GameObject* hit = engine::UiSystem::HitTest(pointer); hit != nullptr;) {
        for (size_t i = 0; i < used; ++i) {
            if (levelButtons[i].Parent.Get() == hit) {
                return static_cast<int32_t>(i);
            }
        }
        engine::Transform* parent = hit->transform().parent();
        hit = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    int32_t lastOpen = -1;
    for (size_t i = 0; i < used; ++i) {
        const Level* level = levels[i].Get();
        if (level != nullptr && level->Unlocked) {
            if (!level->Completed) {
                return static_cast<int32_t>(i);
            }
            lastOpen = static_cast<int32_t>(i);
        }
    }
    return lastOpen;
}

std::string LevelSelectPanel::Description(size_t slot, const Level* level) {
    if (level == nullptr || level->descriptionOfLevel.empty()) {
        return {};
    }
    return "Route " + std::to_string(slot + 1) + ": " + level->descriptionOfLevel;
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
