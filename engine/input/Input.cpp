#include "engine/input/Input.h"

namespace engine {
namespace {

template <size_t N, class E>
bool Bit(const std::bitset<N>& bits, E value) {
    const int index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(N) && bits[static_cast<size_t>(index)];
}

}  // namespace

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        return Touch{};
    }
    return frame_.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    return Bit(frame_.mouseButtons, button);
}
bool Input::GetMouseButtonDown(int button) {
    return Bit(frame_.mouseButtonsDown, button);
}
bool Input::GetMouseButtonUp(int button) {
    return Bit(frame_.mouseButtonsUp, button);
}

bool Input::GetKey(Key key) {
    return Bit(frame_.keys, key);
}
bool Input::GetKeyDown(Key key) {
    return Bit(frame_.keysDown, key);
}
void Input::UseKeyDown(Key key) {
    const int index = static_cast<int>(key);
    if (index >= 0 && index < static_cast<int>(frame_.keysDown.size())) {
        frame_.keysDown.reset(static_cast<size_t>(index));
    }
}

bool Input::GetKeyUp(Key key) {
    return Bit(frame_.keysUp, key);
}

bool Input::anyKey() {
    return frame_.keys.any() || frame_.mouseButtons.any();
}
bool Input::anyKeyDown() {
    return frame_.keysDown.any() || frame_.mouseButtonsDown.any();
}

float Input::GetControllerAxis(ControllerAxis axis) {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kControllerAxisCount ? frame_.axes[static_cast<size_t>(index)]
                                                      : 0.0f;
}

bool Input::GetControllerButton(ControllerButton button) {
    return Bit(frame_.buttons, button);
}
bool Input::GetControllerButtonDown(ControllerButton button) {
    return Bit(frame_.buttonsDown, button);
}
void Input::UseControllerButtonDown(ControllerButton button) {
    const int index = static_cast<int>(button);
    if (index >= 0 && index < static_cast<int>(frame_.buttonsDown.size())) {
        frame_.buttonsDown.reset(static_cast<size_t>(index));
    }
}

bool Input::GetControllerButtonUp(ControllerButton button) {
    return Bit(frame_.buttonsUp, button);
}

}  // namespace engine
