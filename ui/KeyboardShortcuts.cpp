#include "ui/KeyboardShortcuts.h"

#include "engine/input/GameController.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Bus_UI {

void KeyboardShortcuts::Update() {
    using engine::Input;
    using engine::Key;
    using engine::ControllerButton;
    if (Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::Enter) ||
        Input::GetControllerButtonDown(ControllerButton::A)) {
        for (const char* name : {"OpenDoorsButton", "CloseDoorsButton"}) {
            if (engine::Button* button = engine::UiSystem::FindButton(name)) {
                button->Click();
                break;
            }
        }
    }
    if (Input::GetKeyDown(Key::C) || Input::GetControllerButtonDown(ControllerButton::Y)) {
        if (engine::Button* button = engine::UiSystem::FindButton("CameraButton")) {
            button->Click();
        }
    }
    // Escape is the back key of the screens, which leaves the driving screen alone; P pauses.
    if (Input::GetKeyDown(Key::P) || Input::GetControllerButtonDown(ControllerButton::Start)) {
        if (engine::Button* button = engine::UiSystem::FindButton("PauseButton")) {
            button->Click();
        }
    }
}

}  // namespace Bus_UI
