#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace Bus_UI {

// Base of every button component: registers its ButtonClick with an engine button while active,
// so a button on an inactive panel does nothing. Screens are wired by the subclasses' fields.
class OverrideButton : public engine::Component {
public:
    // The engine button; when empty, the one on this button's own object.
    engine::Ref<engine::Button> theButton;

    void OnEnable() override;
    void OnDisable() override;

    // Plays the click sound; every subclass calls it first unless it is meant to be silent.
    virtual void ButtonClick();

protected:
    OverrideButton() = default;
    // A copy is not registered anywhere yet, whatever the original was.
    OverrideButton(const OverrideButton& other);

private:
    engine::Ref<engine::Button> registeredButton;
    int listenerId = 0;
    // Tells this registration's listener apart from one copied along with a cloned button.
    int registration = 0;
    static inline int nextRegistration = 1;
};

}  // namespace Bus_UI
