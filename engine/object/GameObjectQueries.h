#pragma once

// Template bodies of GameObject that need Transform complete.
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (!includeInactive && !object.activeInHierarchy()) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::FindInChildren(const GameObject& object, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) {
        return nullptr;
    }
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    for (int i = 0; i < object.transform_->childCount(); ++i) {
        if (T* found =
                FindInChildren<T>(object.transform_->GetChild(i)->gameObject(), includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy()) {
            continue;
        }
        for (T* c : object->GetComponents<T>()) {
            result.push_back(c);
        }
        for (int i = object->transform_->childCount() - 1; i >= 0; --i) {
            stack.push_back(&object->transform_->GetChild(i)->gameObject());
        }
    }
    return result;
}

}  // namespace engine
