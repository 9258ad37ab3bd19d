#include "engine/object/Lifecycle.h"

#include "engine/object/Component.h"
#include "engine/object/ComponentTypes.h"
#include "engine/object/ComponentWalk.h"
#include "engine/object/GameObject.h"
#include "engine/object/ListTail.h"
#include "engine/object/RoutineRunner.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/HookProfiler.h"

namespace engine {

std::vector<ObjectId>& Lifecycle::ChildIds() {
    // Handles, not pointers: the hooks run for one child may destroy or re-parent the others.
    // One list for every walk, each nested walk on top of the one that started it, so activating
    // and deactivating (a pooled object's every reuse) allocates nothing once it has grown.
    static std::vector<ObjectId> ids;
    return ids;
}

template <typename Visit>
bool Lifecycle::ForEachLiveChild(ObjectId objectId, Visit visit) {
    auto* current = static_cast<GameObject*>(Object::Resolve(objectId));
    if (current == nullptr) {
        return false;
    }
    std::vector<ObjectId>& ids = ChildIds();
    const ListTail tail(ids);
    const size_t begin = tail.begin();
    for (Transform* child : current->transform_->children_) {
        ids.push_back(child->gameObject().Id());
    }
    const size_t end = ids.size();
    // By index: a nested walk may grow the list and move it.
    for (size_t i = begin; i < end; ++i) {
        if (auto* child = static_cast<GameObject*>(Object::Resolve(ids[i]))) {
            visit(*child);
        }
    }
    return true;
}

bool Lifecycle::IsLive(const GameObject& object) {
    return object.scene_ != nullptr && object.scene_->live_;
}

void Lifecycle::Enable(Component& component) {
    if (component.enableCalled_) {
        return;
    }
    component.enableCalled_ = true;
    if (!component.started_) {
        pendingStarts_.push_back(component.Id());
    }
    component.OnEnable();
}

void Lifecycle::Disable(Component& component) {
    if (!component.enableCalled_) {
        return;
    }
    component.enableCalled_ = false;
    component.OnDisable();
}

void Lifecycle::AwakeAndEnable(Component& component) {
    ObjectId id = component.Id();
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
        // Awake may have destroyed this component or its object (a duplicate singleton does).
        if (!Object::IsAlive(id)) {
            return;
        }
    }
    if (component.enabled_ && component.gameObject().activeInHierarchy() && !component.destroyed_) {
        Enable(component);
    }
}

void Lifecycle::Activate(GameObject& object) {
    if (!IsLive(object) || !object.activeInHierarchy() || object.destroyed_) {
        return;
    }
    ObjectId objectId = object.Id();
    // Hooks may add components (they wake too), add children, or destroy the object.
    ComponentWalk::Run(object, ComponentWalk::Added::Visited,
                       [](const GameObject& owner, Component& component) {
                           if (!owner.activeInHierarchy()) {
                               return false;
                           }
                           if (!component.destroyed_) {
                               AwakeAndEnable(component);
                           }
                           return true;
                       });
    ForEachLiveChild(objectId, [](GameObject& child) {
        if (child.activeSelf_) {
            Activate(child);
        }
    });
}

void Lifecycle::Deactivate(GameObject& object) {
    if (!IsLive(object)) {
        return;
    }
    ObjectId objectId = object.Id();
    ComponentWalk::Run(object, ComponentWalk::Added::Visited,
                       [](const GameObject&, Component& component) {
                           Disable(component);
                           return true;
                       });
    const bool live = ForEachLiveChild(objectId, [](GameObject& child) {
        if (child.activeSelf_) {
            Deactivate(child);
        }
    });
    if (!live) {
        return;
    }
    RoutineRunner::StopObject(objectId);
}

void Lifecycle::ComponentAdded(Component& component) {
    GameObject& object = component.gameObject();
    NoteHooks(object, HooksOf(component));
    if (IsLive(object) && object.activeInHierarchy()) {
        AwakeAndEnable(component);
    }
}

void Lifecycle::ComponentEnabledChanged(Component& component) {
    GameObject& object = component.gameObject();
    if (!IsLive(object) || !object.activeInHierarchy() || !component.awoken_) {
        return;
    }
    if (component.enabled_) {
        Enable(component);
    } else {
        Disable(component);
    }
}

void Lifecycle::DestroyTree(GameObject& object) {
    // OnDisable for the whole tree first, then OnDestroy (parents first), so no component sees a
    // half-destroyed sibling while it disables. The handles go on top of one list shared with
    // the destructions the hooks cause, so destroying allocates nothing once it has grown.
    static std::vector<ObjectId> ids;
    const ListTail tail(ids);
    const size_t begin = tail.begin();
    MarkTreeDestroyed(object, ids);
    const size_t end = ids.size();
    // By index: a nested destruction may grow the list and move it.
    for (size_t i = begin; i < end; ++i) {
        if (auto* o = static_cast<GameObject*>(Object::Resolve(ids[i]))) {
            DisableComponents(*o);
        }
    }
    for (size_t i = begin; i < end; ++i) {
        if (auto* o = static_cast<GameObject*>(Object::Resolve(ids[i]))) {
            DestroyComponents(*o);
            RoutineRunner::StopObject(ids[i]);
        }
    }
}

void Lifecycle::MarkTreeDestroyed(GameObject& root, std::vector<ObjectId>& tree) {
    // Depth first, parents before children and children in their order.
    root.destroyed_ = true;
    tree.push_back(root.Id());
    for (Transform* child : root.transform_->children_) {
        MarkTreeDestroyed(child->gameObject(), tree);
    }
}

void Lifecycle::FreeTree(GameObject& object) {
    // Children first, the last child's tree before the earlier ones'.
    std::vector<Transform*>& children = object.transform_->children_;
    for (size_t i = children.size(); i-- > 0;) {
        FreeTree(children[i]->gameObject());
    }
    children.clear();
    object.transform_->parent_ = nullptr;
    Scene* scene = object.scene_;
    scene->Release(&object).reset();
}

void Lifecycle::DisableComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (Component* c = object.components_[i].get()) {
            Disable(*c);
        }
    }
}

void Lifecycle::DestroyComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c == nullptr || c->destroyed_) {
            continue;
        }
        c->destroyed_ = true;
        // OnDestroy pairs with Awake: a component that never woke hears neither.
        if (c->awoken_) {
            c->OnDestroy();
        }
    }
}

void Lifecycle::DestroyImmediate(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    ObjectId id = object.Id();
    DestroyTree(object);
    auto* current = static_cast<GameObject*>(Object::Resolve(id));
    if (current == nullptr) {
        return;
    }
    // Unlink and free the tree, children first.
    current->transform_->LinkParent(nullptr);
    FreeTree(*current);
}

void Lifecycle::DestroyImmediate(Component& component) {
    if (component.destroyed_) {
        return;
    }
    GameObject& object = component.gameObject();
    if (&component == object.transform_) {
        // A transform goes only with its object.
        return;
    }
    Disable(component);
    if (component.awoken_ && !component.destroyed_) {
        component.destroyed_ = true;
        component.OnDestroy();
    }
    component.destroyed_ = true;
    for (auto& slot : object.components_) {
        if (slot.get() == &component) {
            slot.reset();
            break;
        }
    }
}

void Lifecycle::Destroy(GameObject& object) {
    if (!object.destroyed_ && !object.pendingDestroy_) {
        if (pendingDestroy_.capacity() == 0) {
            pendingDestroy_.reserve(256);  // the first destruction mid-game then takes none
        }
        object.pendingDestroy_ = true;
        pendingDestroy_.push_back(object.Id());
    }
}

void Lifecycle::Destroy(Component& component) {
    if (!component.destroyed_) {
        pendingDestroy_.push_back(component.Id());
    }
}

void Lifecycle::FlushDestroyed() {
    // Destruction may queue more destruction; keep going until the queue is empty.
    // The two lists trade their buffers, so neither allocates once grown.
    static std::vector<ObjectId> batch;
    if (batch.capacity() < pendingDestroy_.capacity()) {
        batch.reserve(pendingDestroy_.capacity());
    }
    while (!pendingDestroy_.empty()) {
        batch.clear();
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch) {
            Object* target = Object::Resolve(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyImmediate(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyImmediate(*component);
            }
        }
    }
}

void Lifecycle::RunPendingStarts() {
    // Components enabled while this runs are started in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        auto* component = dynamic_cast<Component*>(Object::Resolve(pendingStarts_[i]));
        if (component == nullptr || component->started_ || component->destroyed_) {
            continue;
        }
        if (!component->isActiveAndEnabled()) {
            continue;  // it is queued again when it is next enabled
        }
        component->started_ = true;
        component->Start();
    }
    pendingStarts_.clear();
}

void Lifecycle::Call(Hook hook, Component& component) {
    if (HookProfiler::active()) {
        HookProfiler::Run(component, [hook, &component] { CallHook(hook, component); });
    } else {
        CallHook(hook, component);
    }
}

void Lifecycle::CallHook(Hook hook, Component& component) {
    switch (hook) {
        case Hook::FixedUpdate:
            component.FixedUpdate();
            break;
        case Hook::Update:
            component.Update();
            break;
        case Hook::LateUpdate:
            component.LateUpdate();
            break;
    }
}

uint8_t Lifecycle::HooksOf(Component& component) {
    return static_cast<uint8_t>(~ComponentTypes::UnusedHooks(component) & 0x7);
}

uint8_t Lifecycle::HooksOf(const GameObject& object) {
    uint8_t hooks = 0;
    for (const auto& c : object.components_) {
        if (c && !c->destroyed_) {
            hooks |= HooksOf(*c);
        }
    }
    return hooks;
}

void Lifecycle::HookUnused(Component& component, Hook hook) {
    if (!ComponentTypes::LearnUnused(component,
                                     static_cast<uint8_t>(1u << static_cast<int>(hook)))) {
        return;
    }
    // Objects that were walked only for this class drop out of the lists.
    for (Scene* scene : SceneManager::LiveScenes()) {
        scene->hooksStale_ = true;
    }
}

void Lifecycle::ObjectAppended(GameObject& object) {
    NoteHooks(object, HooksOf(object));
}

void Lifecycle::NoteHooks(GameObject& object, uint8_t hooks) {
    Scene* scene = object.scene_;
    if (hooks == 0 || scene == nullptr || scene->hooksStale_) {
        return;
    }
    if (scene->objects_.empty() || scene->objects_.back().get() != &object) {
        scene->hooksStale_ = true;  // an object in the middle: the order needs a rebuild
        return;
    }
    for (size_t h = 0; h < scene->hookObjects_.size(); ++h) {
        std::vector<ObjectId>& ids = scene->hookObjects_[h];
        if ((hooks & (1u << h)) != 0 && (ids.empty() || ids.back() != object.Id())) {
            ids.push_back(object.Id());
        }
    }
}

void Lifecycle::RefreshHookLists(Scene& scene) {
    for (auto& ids : scene.hookObjects_) {
        ids.clear();
    }
    for (const auto& object : scene.objects_) {
        if (!object || object->destroyed_) {
            continue;
        }
        const uint8_t hooks = HooksOf(*object);
        for (size_t h = 0; h < scene.hookObjects_.size(); ++h) {
            if ((hooks & (1u << h)) != 0) {
                scene.hookObjects_[h].push_back(object->Id());
            }
        }
    }
    scene.hooksStale_ = false;
}

void Lifecycle::Broadcast(Hook hook) {
    // The scenes as the broadcast starts (hooks may make the persistent scene); kept between
    // broadcasts so the copy allocates nothing.
    static std::vector<Scene*> scenes;
    scenes.assign(SceneManager::LiveScenes().begin(), SceneManager::LiveScenes().end());
    const auto h = static_cast<size_t>(hook);
    for (Scene* scene : scenes) {
        if (scene->hooksStale_) {
            RefreshHookLists(*scene);
        }
        // Scenes change only at the end of a frame. Objects made meanwhile are appended to the
        // list (or, with it stale, wait for the rebuild: none of them has started yet), so an
        // index stays valid; a destroyed object no longer resolves.
        for (size_t i = 0; i < scene->hookObjects_[h].size(); ++i) {
            auto* object = static_cast<GameObject*>(Object::Resolve(scene->hookObjects_[h][i]));
            if (object != nullptr && object->scene_ == scene && !object->destroyed_ &&
                object->activeInHierarchy()) {
                BroadcastTo(*object, hook);
            }
        }
    }
}

void Lifecycle::BroadcastTo(GameObject& object, Hook hook) {
    const auto bit = static_cast<uint8_t>(1u << static_cast<int>(hook));
    ComponentWalk::Run(object, ComponentWalk::Added::Visited,
                       [hook, bit](const GameObject& owner, Component& component) {
                           if (!owner.activeInHierarchy()) {
                               return false;
                           }
                           if (component.started_ && component.enableCalled_ &&
                               !component.destroyed_ && (HooksOf(component) & bit) != 0) {
                               Call(hook, component);
                           }
                           return true;
                       });
}

void Lifecycle::Reset() {
    pendingStarts_.clear();
    pendingDestroy_.clear();
}

}  // namespace engine
