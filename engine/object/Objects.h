#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instantiator.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// Creating, copying and destroying objects.
namespace engine {

// A copy of `original` and its hierarchy, under `parent` (keeping the local pose) or at the root of
// the scene being built, else the active scene. The copy wakes up at once if it is active.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Instantiator::Clone(original, parent, nullptr, nullptr);
}
inline GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr) {
    return Instantiator::Clone(original, parent, &position, &rotation);
}
namespace detail {
// Copies the object of `original` and returns the copy's matching component.
template <class T>
T* CopyOf(const T& original, Transform* parent, bool wake) {
    const GameObject& source = original.gameObject();
    auto sourceComponents = source.Components();
    size_t index = 0;
    while (index < sourceComponents.size() && sourceComponents[index] != &original) {
        ++index;
    }
    GameObject* copy = Instantiator::Clone(source, parent, nullptr, nullptr, wake);
    if (copy == nullptr) {
        return nullptr;
    }
    auto copyComponents = copy->Components();
    return index < copyComponents.size() ? dynamic_cast<T*>(copyComponents[index]) : nullptr;
}
}  // namespace detail

// Copies the object of `original` and returns the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    return detail::CopyOf(original, parent, true);
}
// The same, but the copy is left inactive: nothing in it wakes until it is first activated, when
// it wakes as a fresh copy would. For pools filled before they are drawn on.
template <class T>
T* InstantiateInactive(const T& original, Transform* parent = nullptr) {
    return detail::CopyOf(original, parent, false);
}

// A new, active object in the template store: it never wakes up and Find never sees it.
inline GameObject* CreateTemplate(std::string_view name) {
    return GameObject::Create(name, SceneManager::TemplateScene());
}

// Destruction at the end of the frame.
inline void Destroy(GameObject* object) {
    if (object != nullptr) {
        Lifecycle::Destroy(*object);
    }
}
inline void Destroy(Component* component) {
    if (component != nullptr) {
        Lifecycle::Destroy(*component);
    }
}
// Destruction now: OnDisable and OnDestroy run and references test false on return.
inline void DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        Lifecycle::DestroyImmediate(*object);
    }
}
inline void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        Lifecycle::DestroyImmediate(*component);
    }
}

inline void DontDestroyOnLoad(GameObject& object) {
    SceneManager::DontDestroyOnLoad(object);
}

// Calls `visit(T&)` for every active component of class T in the loaded scenes (the persistent
// scene first, then each root depth first), building no list; `visit` returns false to stop.
template <class T, class Visit>
void ForEachObjectOfType(Visit visit) {
    const std::vector<Scene*>& scenes = SceneManager::LiveScenes();
    for (size_t s = 0; s < scenes.size(); ++s) {
        bool more = true;
        scenes[s]->ForEachRoot([&](GameObject& root) {
            more = root.ForEachComponentInChildren<T>(false, visit);
            return more;
        });
        if (!more) {
            return;
        }
    }
}

// The first active, enabled component of class T in a loaded scene (the persistent scene first),
// or nullptr.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    ForEachObjectOfType<T>([&found](T& each) {
        if (each.enabled()) {
            found = &each;
        }
        return found == nullptr;
    });
    return found;
}

// Every active, enabled component of class T in the loaded scenes, into `found` (cleared first).
template <class T>
void FindObjectsOfType(std::vector<T*>& found) {
    found.clear();
    ForEachObjectOfType<T>([&found](T& each) {
        if (each.enabled()) {
            found.push_back(&each);
        }
        return true;
    });
}

}  // namespace engine
