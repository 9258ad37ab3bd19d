#include "ui/KeyboardShortcuts.h"

#include <initializer_list>

#include "engine/input/GameController.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Bus_UI {
namespace {

// Clicks the first of these buttons that a press could reach; true when one was clicked.
bool PressFirstReachable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (engine::Button* button = engine::UiSystem::FindReachableButton(name)) {
            button->Click();
            return true;
        }
    }
    return false;
}

}  // namespace

void KeyboardShortcuts::Update() {
    using engine::ControllerButton;
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::Enter) ||
        Input::GetControllerButtonDown(ControllerButton::A)) {
        // The loading screen's "tap to start" too: without it a keyboard player could not
        // start a level.
        if (PressFirstReachable({"OpenDoorsButton", "CloseDoorsButton", "BuyButton",
                                 "GaragePlayButton", "LoadingScreenButton"})) {
            // The press is spent: a pop-up the button opened must not take it as its own.
            Input::UseKeyDown(Key::E);
            Input::UseKeyDown(Key::Enter);
            Input::UseControllerButtonDown(ControllerButton::A);
        }
    }
    // The garage: arrows browse, 1 to 3 choose the kind of choice.
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) {
        PressFirstReachable({"PreviousButton"});
    }
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) {
        PressFirstReachable({"NextButton"});
    }
    const struct {
        Key key;
        const char* button;
    } kinds[] = {{Key::Digit1, "BusKindButton"},
                 {Key::Digit2, "PaintKindButton"},
                 {Key::Digit3, "DriverKindButton"}};
    for (const auto& kind : kinds) {
        if (Input::GetKeyDown(kind.key)) {
            PressFirstReachable({kind.button});
        }
    }
    if (Input::GetKeyDown(Key::C) || Input::GetControllerButtonDown(ControllerButton::Y)) {
        PressFirstReachable({"CameraButton"});
    }
    // Escape is the back key of the screens; P toggles the pause screen.
    if (Input::GetKeyDown(Key::P) || Input::GetControllerButtonDown(ControllerButton::Start)) {
        PressFirstReachable({"PauseButton", "ResumeButton"});
    }
}

}  // namespace Bus_UI
