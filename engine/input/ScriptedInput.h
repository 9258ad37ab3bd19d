#pragma once

#include <glm/glm.hpp>

#include "engine/input/GameController.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"

namespace engine {

// Input written by code: tests and the headless runner's scripted sessions. Every change shows
// up in the next frame. Positions are pixels, origin bottom-left, +Y up.
class ScriptedInput final : public InputBackend {
public:
    void PressKey(Key key) { pending_.PressKey(key); }
    void ReleaseKey(Key key) { pending_.ReleaseKey(key); }

    // The mouse: moves to `position`, then presses or releases `button` (0 left).
    void PointerDown(glm::vec2 position, int button = 0);
    void PointerMove(glm::vec2 position) { pending_.MoveMouse(position); }
    void PointerUp(glm::vec2 position, int button = 0);

    void TouchDown(int fingerId, glm::vec2 position) { pending_.TouchDown(fingerId, position); }
    void TouchMove(int fingerId, glm::vec2 position) { pending_.TouchMove(fingerId, position); }
    void TouchUp(int fingerId, glm::vec2 position) { pending_.TouchUp(fingerId, position); }
    void TouchCancel(int fingerId);

    void PressButton(ControllerButton button) { pending_.PressButton(button); }
    void ReleaseButton(ControllerButton button) { pending_.ReleaseButton(button); }
    void SetAxis(ControllerAxis axis, float value) { pending_.SetAxis(axis, value); }

    void SetScreenSize(int width, int height) { pending_.SetScreenSize(width, height); }
    void ReleaseAll() { pending_.ReleaseAll(); }

    void Poll(InputFrame& frame) override;

private:
    InputFrame pending_;
};

}  // namespace engine
