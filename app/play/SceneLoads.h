#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

// Counts the scenes loaded since it was first asked (additive ones too, and the active scene
// being replaced), so a lookup held across frames can tell when to look again.
class SceneLoads {
public:
    SceneLoads() = default;
    ~SceneLoads();
    SceneLoads(const SceneLoads&) = delete;
    SceneLoads& operator=(const SceneLoads&) = delete;

    // A number that changes with every scene load from the first call on.
    uint64_t Count();

private:
    int listener_ = 0;
    uint64_t loads_ = 0;
    const engine::Scene* active_ = nullptr;
};
