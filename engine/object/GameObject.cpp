/*
 * Builds game objects around a transform, finds them by name or tag across the live scenes, and
 * carries changes of the active flag down the tree. An object is constructed without a parent and
 * then handed to its scene, which owns it from there on. Activity is held twice, as the object's
 * own flag and as the cached answer for its whole chain of parents. The cache is settled for the
 * subtree before Lifecycle runs a hook, because Lifecycle decides by it.
 */
#include "engine/object/GameObject.h"

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string_view objectName, Scene* scene)
    : name(objectName), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// The copy has no parent yet, so activeInHierarchy_ starts from its own flag alone, whatever the
// source's parents say. destroyed_ and pendingDestroy_ keep their defaults, so copying an object
// that is queued for destruction does not queue the copy.
GameObject::GameObject(const GameObject& source, Scene* scene)
    : Object(source),
      name(source.name),
      tag(source.tag),
      scene_(scene),
      layer_(source.layer_),
      activeSelf_(source.activeSelf_),
      activeInHierarchy_(source.activeSelf_) {
    auto t = std::make_unique<Transform>(*source.transform_);
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object so that nothing resolves a half-destroyed owner.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        // Last to first, so the transform in slot 0 goes last and transform_ stays valid while the
        // other components are destroyed.
        it->reset();
    }
}

GameObject* GameObject::Create(std::string_view objectName) {
    Scene* target = SceneManager::BuildingScene();
    if (target == nullptr) {
        target = &SceneManager::GetActiveScene();
    }
    return Create(objectName, *target);
}

GameObject* GameObject::Create(std::string_view objectName, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(objectName, &scene));
    GameObject* raw = object.get();
    scene.Adopt(std::move(object));
    return raw;
}

GameObject* GameObject::Find(std::string_view objectName) {
    for (Scene* scene : SceneManager::LiveScenes()) {
        for (const auto& object : scene->objects_) {
            // An object marked destroyed stays in the scene's list while its OnDisable and
            // OnDestroy hooks run, so a filled slot is not enough.
            if (object && !object->destroyed_ && object->name == objectName &&
                object->activeInHierarchy()) {
                return object.get();
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view value) {
    std::vector<GameObject*> result;
    for (Scene* scene : SceneManager::LiveScenes()) {
        for (const auto& object : scene->objects_) {
            if (object && !object->destroyed_ && object->tag == value &&
                object->activeInHierarchy()) {
                result.push_back(object.get());
            }
        }
    }
    return result;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("A layer must be between 0 and 31, got " + std::to_string(value), this);
        return;
    }
    layer_ = value;
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_->parent_;
    // Looking one step up is enough because the parent's cached flag already covers everything
    // above it. That holds only if parents are refreshed before their children, as the recursion
    // below does.
    const bool value =
        activeSelf_ && (parent == nullptr || parent->gameObject_->activeInHierarchy_);
    if (value == activeInHierarchy_) {
        return;  // the children's answers do not change either
    }
    activeInHierarchy_ = value;
    for (Transform* child : transform_->children_) {
        child->gameObject_->RefreshActive();
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) {
        return;
    }
    // Under an inactive parent both answers are false: the flag changes, but no hook runs until
    // the parent is activated.
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    RefreshActive();
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) {
        Lifecycle::Deactivate(*this);
    } else if (!wasActive && nowActive) {
        Lifecycle::Activate(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner and the slot are set before ComponentAdded, since Awake and OnEnable may run
    // inside it and look for the component through its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Lifecycle::ComponentAdded(c);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> result;
    for (const auto& c : components_) {
        if (c && !c->destroyed_) {
            result.push_back(c.get());
        }
    }
    return result;
}

}  // namespace engine
