#pragma once

namespace Traffic {

// What an animated person is doing.
enum class Behaviour {
    NoBehaviour = 0,
    Idle = 1,
    Walk = 2,
    WalkPanic = 3,
    Run = 4,
    RunPanic = 5,
    SitDown = 6,
    Sit = 7,
};

}  // namespace Traffic
