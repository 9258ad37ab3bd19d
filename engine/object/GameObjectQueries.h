/*
 * Answers component queries by class, on one object or along the hierarchy, by putting each filled
 * slot to ComponentTypes::As. GetComponent is the step that the searches for a single match repeat
 * on object after object, while the list for a subtree is gathered through
 * ForEachComponentInChildren. An inactive object hides its whole branch from a downward query, but
 * an upward one merely steps over it.
 */
#pragma once

// Template bodies of GameObject that need Transform complete.
#include "engine/object/ComponentTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c) {
            if (T* found = ComponentTypes::As<T>(*c)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& found) const {
    for (const auto& c : components_) {
        if (c) {
            if (T* each = ComponentTypes::As<T>(*c)) {
                found.push_back(each);
            }
        }
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    GetComponents<T>(result);
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        // The climb goes on past an inactive object because its parent may still be active: for an
        // object switched off under an active parent, the search in effect starts at the parent.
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
    // The first child's whole subtree is searched before the second child, so a deep match under
    // the first wins over a shallow one in the second.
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

template <class T, class Visit>
bool GameObject::ForEachComponentInChildren(bool includeInactive, Visit visit) const {
    // Depth first, an object before its children, children in order: the order of the lists.
    if (!includeInactive && !activeInHierarchy()) {
        // True means "carry on": an inactive branch is left out without ending the walk over its
        // siblings.
        return true;
    }
    // Slots and children are walked by iterator, so `visit` must not add components or change the
    // children here; ComponentWalk is for visits that add components.
    for (const auto& c : components_) {
        if (c) {
            if (T* each = ComponentTypes::As<T>(*c); each != nullptr && !visit(*each)) {
                return false;
            }
        }
    }
    for (const Transform* child : transform_->children_) {
        // `visit` is passed by value at each level, so whatever it counts or gathers must be
        // captured by reference, like `result` below.
        if (!child->gameObject().template ForEachComponentInChildren<T>(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    ForEachComponentInChildren<T>(includeInactive, [&result](T& each) {
        result.push_back(&each);
        return true;
    });
    return result;
}

}  // namespace engine
