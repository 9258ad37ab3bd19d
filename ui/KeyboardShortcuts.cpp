#include "ui/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Bus_UI {

void KeyboardShortcuts::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::Enter)) {
        for (const char* name : {"OpenDoorsButton", "CloseDoorsButton"}) {
            if (engine::Button* button = engine::UiSystem::FindButton(name)) {
                button->Click();
                break;
            }
        }
    }
    if (Input::GetKeyDown(Key::C)) {
        if (engine::Button* button = engine::UiSystem::FindButton("CameraButton")) {
            button->Click();
        }
    }
}

}  // namespace Bus_UI
