#pragma once

#include <cstdint>

#include "engine/object/Objects.h"
#include "engine/object/Ref.h"

// The scene object of type T that engine::FindObjectOfType finds, for a caller that asks every
// frame. It is looked for once per scene load (see SceneLoads), and again only once the one found
// has been destroyed; while that one is disabled or inactive the answer is nullptr.
template <class T>
class CachedObject {
public:
    T* Get(uint64_t sceneLoads) {
        if (!resolved_ || sceneLoads != loads_ || (found_ && !held_)) {
            resolved_ = true;
            loads_ = sceneLoads;
            held_ = engine::FindObjectOfType<T>();
            found_ = static_cast<bool>(held_);
        }
        T* held = held_.Get();
        return held != nullptr && Usable(*held) ? held : nullptr;
    }

    // What FindObjectOfType and FindObjectsOfType accept.
    static bool Usable(const T& object) {
        return object.enabled() && object.gameObject().activeInHierarchy();
    }

private:
    engine::Ref<T> held_;
    uint64_t loads_ = 0;
    bool found_ = false;  // held_ was set: its going counts as a change
    bool resolved_ = false;
};
