#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/SetToActivity.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeName.h"

// Small helpers shared by every subsystem.
class UtilityFunctions {
public:
    UtilityFunctions() = delete;

    // Active sets, Inactive clears, Toggle inverts; any other value leaves the flag.
    static void SetActivityToBool(Bus_UI::SetToActivity activity, bool& boolToChange);

    // Every selected component pair of two angle triples passes RoughlyEqualRotation.
    static bool RoughlyEqualRotations(const glm::vec3& first, const glm::vec3& second, float margin,
                                      bool matchX, bool matchY, bool matchZ);
    // Two angles in degrees within `margin` of each other, across the 0/360 seam.
    static bool RoughlyEqualRotation(float f1, float f2, float margin);

    // False while one of the menu scenes is the active scene.
    static bool IsInGame();

    // The component of class C on `parent`, or nullptr after logging an error.
    template <class C>
    static C* GetSafeComponent(engine::GameObject* parent) {
        C* component = parent != nullptr ? parent->GetComponent<C>() : nullptr;
        if (component == nullptr) {
            engine::Log::Error(
                "Expected to find component of type " + engine::TypeName<C>() + " but found none",
                parent);
        }
        return component;
    }

    // As GetSafeComponent, then adds the component when it was missing.
    template <class C>
    static C* ForceSaveComponent(engine::GameObject* parent) {
        C* component = GetSafeComponent<C>(parent);
        if (component == nullptr && parent != nullptr) {
            component = parent->AddComponent<C>();
        }
        return component;
    }

    // Sets the object's own active flag when it exists and differs.
    static void ChangeActiveState(engine::GameObject* object, bool activity);

    // Resolves a selection request (absolute or relative) to an index, clamped into [min, max) or
    // wrapped around it. With max <= 0 the raw index is returned.
    static int32_t CalculateSelectedId(int32_t newIndex, bool stopAtEnd, int32_t min, int32_t max,
                                       bool addToCurrentIndex, int32_t currentIndex);
};
