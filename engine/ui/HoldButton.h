#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// A control held down rather than clicked (pedals, steering arrows). `input` rises towards 1
// while it is pressed and falls towards 0 while it is not, at `sensitivity` per second. It is
// pressed while a pointer or touch that went down on it stays down (UiSystem), or while
// SetPressed(true) holds it (scripts, keys mapped onto it); the two do not cancel each other.
class HoldButton final : public ComponentBase<HoldButton> {
public:
    HoldButton() = default;
    // A copy takes the settings only; it starts released at 0.
    HoldButton(const HoldButton& other)
        : ComponentBase(other), sensitivity(other.sensitivity), interactable(other.interactable) {}
    ~HoldButton() override;

    float sensitivity = 3.0f;
    // A control that is not interactable ignores pointers; SetPressed still works.
    bool interactable = true;

    float input() const { return input_; }
    bool pressed() const { return pressed_ || pointerHeld_; }
    void SetPressed(bool value) { pressed_ = value; }
    // Set by UiSystem while a pointer holds this control.
    void SetPointerHeld(bool value) { pointerHeld_ = value; }
    bool pointerHeld() const { return pointerHeld_; }
    // Where the pointer that holds this control is now, in screen pixels (origin bottom-left):
    // set by UiSystem while pointerHeld(), for controls that follow the finger (a dial). The
    // first pointer that went down on it counts when several hold it.
    void SetPointerPosition(glm::vec2 position) { pointerPosition_ = position; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    // Moves `input` by sensitivity x seconds towards 1 when pressed, else towards 0.
    void Step(float seconds);

    void Update() override;
    // UiSystem's lookups go through the enabled controls only.
    void OnEnable() override;
    // A hidden control lets go: nothing keeps a pedal down behind a menu.
    void OnDisable() override;
    void OnDestroy() override;

private:
    float input_ = 0.0f;
    bool pressed_ = false;
    bool pointerHeld_ = false;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace engine
