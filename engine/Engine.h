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

private:
    static inline std::vector<EngineSystem*> systems_;
    static inline std::vector<std::function<void()>> shutdownCallbacks_;
};

}  // namespace engine
