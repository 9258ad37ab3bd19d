#pragma once

#include <functional>
#include <vector>

namespace engine {

// A service that takes part in the frame (input, physics, audio). Register with Engine::AddSystem.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    // After each FixedUpdate pass, with the fixed step: the physics step and its messages.
    virtual void FixedStep(float step) {}
    // After Update, routines and tweens, before LateUpdate.
    virtual void AfterUpdate(float deltaTime) {}
    virtual void EndFrame() {}

private:
    friend class Engine;
    // Time spent in this system's calls while the engine is profiling, since it was last taken.
    double profiledSeconds_ = 0.0;
};

// Advances the game one frame at a time. The order of work inside a frame is in engine/README.md.
class Engine {
public:
    static void Step(float deltaSeconds);
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    // Tears every scene down and restores the clock (end of the program, tests).
    static void Shutdown();
    // Runs once at the next Shutdown, after every scene is torn down (systems that made themselves
    // on first use free themselves here). Callbacks run in the order they were added.
    static void AtShutdown(std::function<void()> callback);

    // While on, each system's calls are timed (for a bench run); off, they cost one flag test.
    static void SetProfiling(bool on) { profiling_ = on; }
    // The time `system` has spent in its calls since the last call, in seconds; starts again at 0.
    static double TakeSystemSeconds(EngineSystem& system);

private:
    // Runs `call(system)` for each system of this frame, timed while profiling.
    template <class Call>
    static void ForEachSystem(Call call);

    static inline std::vector<EngineSystem*> systems_;
    // This frame's systems: a system added or removed during the frame takes part from the next.
    // Kept between frames so the copy allocates nothing.
    static inline std::vector<EngineSystem*> frameSystems_;
    static inline bool profiling_ = false;
    static inline std::vector<std::function<void()>> shutdownCallbacks_;
};

}  // namespace engine
