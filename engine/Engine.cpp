#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/object/Lifecycle.h"
#include "engine/object/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

template <class Call>
void Engine::ForEachSystem(Call call) {
    for (EngineSystem* s : frameSystems_) {
        if (!profiling_) {
            call(*s);
            continue;
        }
        const auto begin = std::chrono::steady_clock::now();
        call(*s);
        s->profiledSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
}

double Engine::TakeSystemSeconds(EngineSystem& system) {
    return std::exchange(system.profiledSeconds_, 0.0);
}

void Engine::Step(float deltaSeconds) {
    if (!(deltaSeconds >= 0.0f)) {
        deltaSeconds = 0.0f;
    }
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = deltaSeconds;
    Time::unscaledTime_ += deltaSeconds;
    Time::deltaTime_ = deltaSeconds * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    frameSystems_.assign(systems_.begin(), systems_.end());
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });

    Lifecycle::RunPendingStarts();
    // Every fixed step owed is run, so no simulated time is dropped.
    Time::fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    while (Time::fixedAccumulator_ + 1e-9 >= step) {
        Time::fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        Lifecycle::Broadcast(Lifecycle::Hook::FixedUpdate);
        ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime_); });
        Time::inFixedStep_ = false;
    }

    Lifecycle::RunPendingStarts();
    Lifecycle::Broadcast(Lifecycle::Hook::Update);
    RoutineRunner::Update();
    Tweens::Update(Time::deltaTime_);
    ForEachSystem([](EngineSystem& s) { s.AfterUpdate(Time::deltaTime_); });
    Lifecycle::Broadcast(Lifecycle::Hook::LateUpdate);

    Lifecycle::FlushDestroyed();
    SceneManager::ProcessPendingLoads();
    Lifecycle::FlushDestroyed();
    SceneManager::CompactScenes();
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::Shutdown() {
    SceneManager::Reset();
    Tweens::Clear();
    // Callbacks added while these run wait for the next Shutdown.
    auto callbacks = std::move(shutdownCallbacks_);
    shutdownCallbacks_.clear();
    for (auto& callback : callbacks) {
        callback();
    }
    Time::Reset();
}

void Engine::AtShutdown(std::function<void()> callback) {
    shutdownCallbacks_.push_back(std::move(callback));
}

}  // namespace engine
