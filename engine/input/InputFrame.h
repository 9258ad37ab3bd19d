#pragma once

#include <array>
#include <bitset>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/GameController.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// The input state of one frame, and the events that build the next one. Backends apply events
// to a pending frame as they arrive, hand a copy to the engine once per frame and then call
// Advance(), so a key pressed and released between two frames still reads as down and up.
//
// Positions are pixels with the origin at the bottom-left corner and +Y up.
class InputFrame {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    std::bitset<kKeyCount> keys;
    std::bitset<kKeyCount> keysDown;  // went down since the previous frame
    std::bitset<kKeyCount> keysUp;
    glm::vec2 mousePosition{0.0f};
    std::bitset<kMouseButtons> mouseButtons;
    std::bitset<kMouseButtons> mouseButtonsDown;
    std::bitset<kMouseButtons> mouseButtonsUp;
    std::vector<Touch> touches;
    std::array<float, kControllerAxisCount> axes{};
    std::bitset<kControllerButtonCount> buttons;
    std::bitset<kControllerButtonCount> buttonsDown;
    std::bitset<kControllerButtonCount> buttonsUp;
    int screenWidth = 1280;
    int screenHeight = 720;

    void PressKey(Key key);
    void ReleaseKey(Key key);
    void MoveMouse(glm::vec2 position) { mousePosition = position; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    // Ends a touch; a cancelled one (the system took it away) ends as Canceled.
    void TouchUp(int fingerId, glm::vec2 position, bool canceled = false);
    void PressButton(ControllerButton button);
    void ReleaseButton(ControllerButton button);
    void SetAxis(ControllerAxis axis, float value);
    void SetScreenSize(int width, int height);
    // Lets go of every key, button and touch (the window lost focus).
    void ReleaseAll();

    // Starts the next frame from this one: edges clear, ended touches go, moving touches become
    // stationary, and a touch that began and ended before anyone saw it ends now.
    void Advance();

    // The touch with this finger id, or nullptr.
    Touch* FindTouch(int fingerId);

private:
    struct DeferredEnd {
        int fingerId;
        TouchPhase phase;
    };
    std::vector<DeferredEnd> deferredEnds_;
};

}  // namespace engine
