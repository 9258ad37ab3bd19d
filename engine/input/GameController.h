#pragma once

namespace engine {

// Axes of a game controller, -1..1 for sticks (+X right, +Y up) and 0..1 for triggers.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Buttons in the usual layout (A is the bottom face button).
enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count,
};

inline constexpr int kControllerAxisCount = static_cast<int>(ControllerAxis::Count);
inline constexpr int kControllerButtonCount = static_cast<int>(ControllerButton::Count);

}  // namespace engine
