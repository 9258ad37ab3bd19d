#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The active object with this name that engine::GameObject::Find finds, for a caller that asks
// every frame. It is looked for once per scene load (see SceneLoads), and again only once the one
// found has been destroyed or renamed; while that one is inactive the answer is nullptr.
class CachedGameObject {
public:
    explicit CachedGameObject(std::string_view name) : name_(name) {}

    engine::GameObject* Get(uint64_t sceneLoads) {
        if (!resolved_ || sceneLoads != loads_ || (found_ && !Named(held_.Get()))) {
            resolved_ = true;
            loads_ = sceneLoads;
            held_ = engine::GameObject::Find(name_);
            found_ = static_cast<bool>(held_);
        }
        engine::GameObject* held = held_.Get();
        return Named(held) && held->activeInHierarchy() ? held : nullptr;
    }

private:
    bool Named(const engine::GameObject* object) const {
        return object != nullptr && !object->IsDestroyed() && object->name == name_;
    }

    std::string name_;
    engine::Ref<engine::GameObject> held_;
    uint64_t loads_ = 0;
    bool found_ = false;  // held_ was set: its going counts as a change
    bool resolved_ = false;
};
