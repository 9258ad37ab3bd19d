#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/input/GameController.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// What the player is doing this frame: keys, mouse, touches, a game controller and the screen
// size. Read-only for game code; InputSystem publishes a new frame at the start of every frame.
//
// Positions are pixels with the origin at the bottom-left corner of the window and +Y up, the
// same space as the UI layout (and as OpenGL's viewport). Mouse buttons: 0 left, 1 right,
// 2 middle.
class Input {
public:
    static int touchCount() { return static_cast<int>(frame_.touches.size()); }
    // The touch at `index` (0..touchCount()-1); a default Touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return frame_.touches; }

    static glm::vec2 mousePosition() { return frame_.mousePosition; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(Key key);
    // True only in the frame the key went down (even if it went up again before the frame).
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Marks this frame's press of `key` as handled: GetKeyDown is false for it from now on, so
    // two screens that both listen to a key do not both act on one press.
    static void UseKeyDown(Key key);
    // Any key or mouse button held / gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    static float GetControllerAxis(ControllerAxis axis);
    static bool GetControllerButton(ControllerButton button);
    static bool GetControllerButtonDown(ControllerButton button);
    static bool GetControllerButtonUp(ControllerButton button);
    static void UseControllerButtonDown(ControllerButton button);

    static int screenWidth() { return frame_.screenWidth; }
    static int screenHeight() { return frame_.screenHeight; }

    // Makes `frame` the current one (InputSystem, once per frame).
    static void Publish(const InputFrame& frame) { frame_ = frame; }
    static const InputFrame& current() { return frame_; }
    // Nothing pressed, a 1280x720 screen (tests, shutdown).
    static void Reset() { frame_ = InputFrame{}; }

private:
    static inline InputFrame frame_;
};

}  // namespace engine
