#pragma once

#include <cstdint>

// How the player steers, as chosen in the settings. The keys and the controller's pad steer
// whatever the choice.
enum class SteeringControl : int32_t {
    Arrows = 0,  // the on-screen arrows
    Wheel = 1,   // an on-screen wheel turned by dragging round it
    Stick = 2,   // a game controller's left stick, in proportion to how far it is pushed
};

inline constexpr int32_t kSteeringControls = 3;

// The choice a stored number stands for; nothing valid for any other number.
inline bool IsSteeringControl(int32_t value) {
    return value >= 0 && value < kSteeringControls;
}

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(SteeringControl value) {
    switch (value) {
        case SteeringControl::Arrows:
            return "Arrows";
        case SteeringControl::Wheel:
            return "Wheel";
        case SteeringControl::Stick:
            return "Stick";
    }
    return "?";
}
