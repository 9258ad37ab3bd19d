#include "ui/PauseOnFocusLoss.h"

#include "engine/net/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Bus_UI {

void PauseOnFocusLoss::OnEnable() {
    if (!wanted) {
        return;
    }
    // The window reports between frames; the press waits for the frame, where buttons may be
    // pressed. Focus lost and regained between two frames still pauses.
    focusToken_ = engine::Application::AddFocusListener([this](bool focused) {
        if (!focused) {
            pending_ = true;
        }
    });
    minimisedToken_ = engine::Application::AddPauseListener([this](bool minimised) {
        if (minimised) {
            pending_ = true;
        }
    });
}

void PauseOnFocusLoss::OnDisable() {
    engine::Application::RemoveFocusListener(focusToken_);
    engine::Application::RemovePauseListener(minimisedToken_);
    focusToken_ = minimisedToken_ = 0;
    pending_ = false;
}

void PauseOnFocusLoss::Update() {
    if (!pending_) {
        return;
    }
    if (engine::Button* pause = engine::UiSystem::FindReachableButton("PauseButton")) {
        pause->Click();
        pending_ = false;
    } else if (engine::Application::isFocused() && !engine::Application::isPaused()) {
        // The player is back and there was nothing to pause.
        pending_ = false;
    }
}

}  // namespace Bus_UI
