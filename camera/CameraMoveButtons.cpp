/*
 * Each frame every direction is polled from its on-screen button and, when keys are enabled, the
 * keyboard. The result is compared with the state kept in held_, and a difference becomes one call
 * to the camera's press or cancel method.
 */
#include "camera/CameraMoveButtons.h"

#include "camera/CameraMove.h"
#include "engine/input/Input.h"
#include "engine/ui/HoldButton.h"

using engine::Input;
using engine::Key;

bool CameraMoveButtons::Held(int direction) const {
    // The index is used before the switch can reject it, so direction must lie from 0 to
    // kDirections - 1. The enum's order also fixes which button belongs in which slot.
    const engine::HoldButton* button = buttons[static_cast<size_t>(direction)].Get();
    if (button != nullptr && button->pressed()) {
        return true;
    }
    // Keys only add to the button: with both held, letting go of one keeps the direction held.
    if (!keys) {
        return false;
    }
    switch (direction) {
        case Up:
            return Input::GetKey(Key::E);
        case Down:
            return Input::GetKey(Key::Q);
        case Left:
            return Input::GetKey(Key::Left) || Input::GetKey(Key::A);
        case Right:
            return Input::GetKey(Key::Right) || Input::GetKey(Key::D);
        case Forward:
            return Input::GetKey(Key::Up) || Input::GetKey(Key::W);
        case Back:
            return Input::GetKey(Key::Down) || Input::GetKey(Key::S);
        default:
            return false;
    }
}

void CameraMoveButtons::Apply(CameraMove& camera, int direction, bool held) {
    switch (direction) {
        case Up:
            held ? camera.CameraUp() : camera.CameraUpCancel();
            break;
        case Down:
            held ? camera.CameraDown() : camera.CameraDownCancel();
            break;
        case Left:
            held ? camera.CameraLeft() : camera.CameraLeftCancel();
            break;
        case Right:
            held ? camera.CameraRight() : camera.CameraRightCancel();
            break;
        case Forward:
            held ? camera.CameraForward() : camera.CameraForwardCancel();
            break;
        case Back:
            held ? camera.CameraBack() : camera.CameraBackCancel();
            break;
        default:
            break;
    }
}

void CameraMoveButtons::Update() {
    CameraMove* camera = theCameraMove.Get();
    if (camera == nullptr) {
        // held_ stays as it was while there is no camera, so a control pressed meanwhile still
        // counts as a change once one is there.
        return;
    }
    // Only changes are passed on, as a button reports its press and its release.
    for (int direction = 0; direction < kDirections; ++direction) {
        const bool now = Held(direction);
        if (now != held_[static_cast<size_t>(direction)]) {
            held_[static_cast<size_t>(direction)] = now;
            Apply(*camera, direction, now);
        }
    }
}
