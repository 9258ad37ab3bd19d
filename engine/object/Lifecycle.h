#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/ObjectId.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// The engine's side of the component lifecycle: activation, deactivation, start, destruction and
// the per-frame broadcasts. The order it implements is documented in Component.h.
class Lifecycle {
public:
    enum class Hook { FixedUpdate, Update, LateUpdate };

    // Whether lifecycle hooks run for this object at all (its scene is loaded and not a template).
    static bool IsLive(const GameObject& object);

    // `object` has just become active in the hierarchy: Awake and OnEnable down its active subtree.
    static void Activate(GameObject& object);
    // `object` is about to stop being active in the hierarchy: OnDisable down its subtree.
    static void Deactivate(GameObject& object);
    // A component added to a live, active object.
    static void ComponentAdded(Component& component);
    static void ComponentEnabledChanged(Component& component);

    static void DestroyImmediate(GameObject& object);
    static void DestroyImmediate(Component& component);
    // Marks for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    static void FlushDestroyed();

    static void RunPendingStarts();
    static void Broadcast(Hook hook);

    // The base class's hook ran for `component`: its class does not use that hook.
    static void HookUnused(Component& component, Hook hook);
    // `object` has just been appended to its scene's objects.
    static void ObjectAppended(GameObject& object);

    // Forgets queued work (used when every scene is torn down).
    static void Reset();

private:
    static std::vector<ObjectId>& ChildIds();
    // Visits the children of the object objectId names, each looked up as its turn comes (an
    // earlier visit may have destroyed it). False, visiting nothing, if the object itself is gone.
    template <typename Visit>
    static bool ForEachLiveChild(ObjectId objectId, Visit visit);
    static void AwakeAndEnable(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void DestroyTree(GameObject& object);
    // Marks `root` and everything below it destroyed; appends their handles, parents first.
    static void MarkTreeDestroyed(GameObject& root, std::vector<ObjectId>& tree);
    // Frees `object` and everything below it, once their hooks have run.
    static void FreeTree(GameObject& object);
    static void DisableComponents(GameObject& object);
    // OnDestroy for each component not yet destroyed.
    static void DestroyComponents(GameObject& object);
    // The hook for one active object's started, enabled components.
    static void BroadcastTo(GameObject& object, Hook hook);
    // The hook, timed when a HookProfiler is running.
    static void Call(Hook hook, Component& component);
    static void CallHook(Hook hook, Component& component);
    // The hooks (bit 1 << Hook) the component's class may use.
    static uint8_t HooksOf(Component& component);
    static uint8_t HooksOf(const GameObject& object);
    // Adds `object`, the last of its scene, to the hook lists for `hooks`, or marks them stale.
    static void NoteHooks(GameObject& object, uint8_t hooks);
    static void RefreshHookLists(Scene& scene);

    static inline std::vector<ObjectId> pendingStarts_;
    static inline std::vector<ObjectId> pendingDestroy_;
};

}  // namespace engine
