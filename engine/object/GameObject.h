#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A named object in a scene: a transform, a tag, a layer (0-31), an active flag and components.
// Objects are owned by their scene; use Ref<GameObject> to hold on to one.
class GameObject final : public Object {
public:
    // Creates an empty, active object in the scene being built, else the active scene.
    static GameObject* Create(std::string_view name = "GameObject");
    // Creates an empty, active object in `scene`.
    static GameObject* Create(std::string_view name, Scene& scene);
    // The first active object with this name in a loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);
    // Every active object with this tag in a loaded scene.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The same, appended to `found`: a caller's list that is kept allocates nothing.
    template <class T>
    void GetComponents(std::vector<T*>& found) const;

    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `visit(T&)` for each component of class T here and below, in the order
    // GetComponentsInChildren lists them, building no list; `visit` returns false to stop.
    template <class T, class Visit>
    bool ForEachComponentInChildren(bool includeInactive, Visit visit) const;

    // Every component in order, the transform first. Slots of removed components are skipped.
    std::vector<Component*> Components() const;

    std::string DebugName() const override { return name; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class ComponentWalk;
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;
    friend class Instantiator;

    GameObject(std::string_view name, Scene* scene);
    GameObject(const GameObject& source, Scene* scene);  // copies name, tag, layer, flag, transform
    void Attach(std::unique_ptr<Component> component);
    // Works activeInHierarchy out again from the flag and the parent's, and for the children
    // when it changed. Called whenever the flag or the parent changes.
    void RefreshActive();

    template <class T>
    static T* FindInChildren(const GameObject& object, bool includeInactive);

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeSelf_ here and on every parent; asked for by every hook dispatch, so kept up to date
    // rather than walked.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace engine

// Transform.h brings the definitions of the template queries above.
#include "engine/object/Transform.h"
