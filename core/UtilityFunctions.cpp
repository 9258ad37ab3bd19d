#include "core/UtilityFunctions.h"

#include "core/Constants.h"
#include "engine/scene/SceneManager.h"

void UtilityFunctions::SetActivityToBool(Bus_UI::SetToActivity activity, bool& boolToChange) {
    switch (activity) {
        case Bus_UI::SetToActivity::Active:
            boolToChange = true;
            break;
        case Bus_UI::SetToActivity::Inactive:
            boolToChange = false;
            break;
        case Bus_UI::SetToActivity::Toggle:
            boolToChange = !boolToChange;
            break;
        default:
            break;
    }
}

bool UtilityFunctions::RoughlyEqualRotations(const glm::vec3& first, const glm::vec3& second,
                                             float margin, bool matchX, bool matchY, bool matchZ) {
    return (!matchX || RoughlyEqualRotation(first.x, second.x, margin)) &&
           (!matchY || RoughlyEqualRotation(first.y, second.y, margin)) &&
           (!matchZ || RoughlyEqualRotation(first.z, second.z, margin));
}

bool UtilityFunctions::RoughlyEqualRotation(float f1, float f2, float margin) {
    float lo = f1 - margin;
    float hi = f1 + margin;
    if (lo <= f2 && f2 <= hi) {
        return true;
    }
    if (lo < 0.0f) {
        return (0.0f <= f2 && f2 <= hi) || f2 >= lo + 360.0f;
    }
    if (hi <= 360.0f) {
        return false;
    }
    return (lo <= f2 && f2 < 360.0f) || f2 <= hi - 360.0f;
}

bool UtilityFunctions::IsInGame() {
    int index = engine::SceneManager::GetActiveScene().buildIndex();
    return index != Constants::CUSTOMIZE_MENU_SCENE_NUMBER &&
           index != Constants::LEVEL_SELECTION_SCENE_NUMBER &&
           index != Constants::MENU_SCREEN_SCENE_NUMBER && index != Constants::SHOP_SCENE_NUMBER;
}

void UtilityFunctions::ChangeActiveState(engine::GameObject* object, bool activity) {
    if (object != nullptr && object->activeSelf() != activity) {
        object->SetActive(activity);
    }
}

int32_t UtilityFunctions::CalculateSelectedId(int32_t newIndex, bool stopAtEnd, int32_t min,
                                              int32_t max, bool addToCurrentIndex,
                                              int32_t currentIndex) {
    // Sums wrap like 32-bit integer arithmetic instead of overflowing.
    int64_t a = static_cast<int64_t>(newIndex);
    if (addToCurrentIndex) {
        a = static_cast<int32_t>(static_cast<uint32_t>(newIndex) +
                                 static_cast<uint32_t>(currentIndex));
    }
    if (max <= 0) {
        return static_cast<int32_t>(a);
    }
    if (stopAtEnd) {
        int64_t b = a < max ? a : static_cast<int64_t>(max) - 1;
        return static_cast<int32_t>(b < min ? min : b);
    }
    // Subtract max until negative (at least once), then add it until at least min (at least
    // once); done in closed form so a huge index costs no loop.
    if (a >= 0) {
        a -= (a / max + 1) * static_cast<int64_t>(max);
    } else {
        a -= max;
    }
    int64_t needed = static_cast<int64_t>(min) - a;  // > 0 unless min is far below
    int64_t steps = needed <= 0 ? 1 : (needed + max - 1) / max;
    a += steps * static_cast<int64_t>(max);
    return static_cast<int32_t>(a);
}
