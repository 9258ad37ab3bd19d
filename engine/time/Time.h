#pragma once

namespace engine {

// Frame and game time. Nothing here stops the clock: pause is the game's own flag.
class Time {
public:
    // Scaled seconds of the current frame (of the current fixed step inside FixedUpdate).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since start-up.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);
    static long frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Restores start-up values (tests).
    static void Reset();

private:
    friend class Engine;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedAccumulator_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
