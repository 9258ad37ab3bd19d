#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;

// Base of every component. Override only the hooks you use.
//
// Lifecycle order (pinned by tests/engine/object/LifecycleTest.cpp):
//  - Awake: once per component, when its object first becomes active in a live scene (at once
//    for a component added to, or instantiated on, an active object; after the whole scene has
//    been built for a scene being loaded). Awake runs even for a disabled component.
//  - OnEnable: right after Awake, and whenever the component is enabled or its object becomes
//    active again, provided the component is enabled and its object active in the hierarchy.
//  - Start: once, before the component's first FixedUpdate or Update, when it is active and
//    enabled at that point (a component enabled later starts then).
//  - Per frame: FixedUpdate (zero or more fixed steps, each followed by the physics step and its
//    trigger and collision messages), Update, then routines and tweens, then LateUpdate.
//  - OnDisable: when the component is disabled, its object deactivated, or before OnDestroy.
//  - OnDestroy: once, when it is destroyed, if Awake has run.
// Within one object, components are called in the order they were added; objects in the order
// they were created; a parent before its children.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // The component's own enable flag (the "enabled" of a behaviour).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Destruction has begun: OnDestroy is running or has run.
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    std::string DebugName() const override;

    // Runs a routine that spans frames; it ends by itself when this component is destroyed or its
    // object becomes inactive.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these is, after its first call, no longer called for
    // it (nor its objects visited), which keeps the cost of static objects out of the frame.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}

    // A copy of this component (same class, same fields), for Instantiate.
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;
    friend class HookProfiler;
    friend class ComponentTypes;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    // HookProfiler's answer for this component, and the profiler start it was given for.
    mutable bool timed_ = false;
    mutable uint32_t timingGeneration_ = 0;
    // ComponentTypes' number for this component's class; 0 until it is first asked about.
    uint32_t typeIndex_ = 0;
};

// Supplies Clone() for a concrete component class T deriving (directly or through Base) from
// Component: `class Horn : public ComponentBase<Horn> {...}`.
template <class T, class Base = Component>
class ComponentBase : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine

#include "engine/object/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
