#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::PointerDown(glm::vec2 position, int button) {
    pending_.MoveMouse(position);
    pending_.PressMouseButton(button);
}

void ScriptedInput::PointerUp(glm::vec2 position, int button) {
    pending_.MoveMouse(position);
    pending_.ReleaseMouseButton(button);
}

void ScriptedInput::TouchCancel(int fingerId) {
    if (Touch* t = pending_.FindTouch(fingerId)) {
        pending_.TouchUp(fingerId, t->position, true);
    }
}

void ScriptedInput::Poll(InputFrame& frame) {
    frame = pending_;
    pending_.Advance();
}

}  // namespace engine
