#pragma once

#include "engine/object/Component.h"
#include "engine/object/Signal.h"

namespace engine {

// A clickable control. A press and a release on it (through its graphic or a child's) click it;
// see UiSystem.
class Button final : public ComponentBase<Button> {
public:
    Button() = default;
    Button(const Button&) = default;
    ~Button() override;

    Signal onClick;
    bool interactable = true;

    // Calls the click listeners if the button is interactable, enabled and on an active object;
    // returns whether it did.
    bool Click();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // UiSystem's lookups go through the enabled buttons only.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
