#pragma once

// The most game time a run may ask for, on the command line or in a script: a day, at the
// headless step of 60 frames a second. Bounds the loops that the numbers drive.
struct TimeLimits {
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr long kMaxFrames = 86400L * 60L;
};
