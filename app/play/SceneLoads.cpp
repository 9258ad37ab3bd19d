/*
 * Folds two signs of a scene change, the load listener and a different active scene, into one
 * rising number. Only a difference between two calls means anything, since one load may add two.
 */
#include "app/play/SceneLoads.h"

#include "engine/scene/SceneManager.h"

SceneLoads::~SceneLoads() {
    // The listener captures this object, so it must not outlive it.
    if (listener_ != 0) {
        engine::SceneManager::RemoveSceneLoadedListener(listener_);
    }
}

uint64_t SceneLoads::Count() {
    if (listener_ == 0) {
        listener_ = engine::SceneManager::AddSceneLoadedListener(
            [this](engine::Scene&, engine::LoadSceneMode) { ++loads_; });
        ++loads_;
    }
    // The engine's shutdown drops every listener; a new active scene still tells.
    const engine::Scene* active = &engine::SceneManager::GetActiveScene();
    if (active != active_) {
        active_ = active;
        ++loads_;
    }
    return loads_;
}
