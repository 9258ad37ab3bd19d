#pragma once

#include "engine/object/Component.h"

namespace Bus_UI {

// A player who switches to another window, or minimises this one, comes back to the pause screen
// rather than a bus that drove on without them: the next frame presses the pause button, as the
// pause key would. Only the pause button is pressed, so coming back never resumes. Where no pause
// button can be reached (menus, pop-ups, the loading and result screens) nothing happens; a
// request waits while the player is away, in case a pause button appears before they return.
class PauseOnFocusLoss : public engine::ComponentBase<PauseOnFocusLoss> {
public:
    // Off for a bench: the autopilot drives the measured frames whether or not the window has
    // focus, and a pause would measure a standing bus.
    static inline bool wanted = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int focusToken_ = 0;
    int minimisedToken_ = 0;
    bool pending_ = false;
};

}  // namespace Bus_UI
