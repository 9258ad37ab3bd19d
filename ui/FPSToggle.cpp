#include "ui/FPSToggle.h"

#include "core/UtilityFunctions.h"
#include "engine/input/Input.h"

namespace Bus_UI {

void FPSToggle::Start() {
    UtilityFunctions::ChangeActiveState(display.Get(), false);
}

void FPSToggle::Update() {
    if (display && engine::Input::GetKeyDown(engine::Key::F3)) {
        display->SetActive(!display->activeSelf());
    }
}

}  // namespace Bus_UI
