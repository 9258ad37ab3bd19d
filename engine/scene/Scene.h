#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ObjectId.h"

namespace engine {

class GameObject;

// A set of objects loaded together. A scene owns its objects; hooks run only for objects of a
// live scene (a loaded one, not one still being built and not the template store).
class Scene {
public:
    Scene(int buildIndex, std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return live_; }

    GameObject* CreateObject(std::string_view name);
    std::vector<GameObject*> GetRootGameObjects() const;
    // Calls `visit(GameObject&)` for each root in GetRootGameObjects' order, building no list;
    // `visit` returns false to stop. The visits must not create or destroy objects at once.
    template <class Visit>
    void ForEachRoot(Visit visit) const;
    size_t ObjectCount() const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;
    friend class Instantiator;

    void Adopt(std::unique_ptr<GameObject> object);
    // Moves `root` and its descendants into this scene.
    void AdoptTree(GameObject& root);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Drops the empty slots left by destroyed or moved objects, once there are enough of them.
    void Compact();
    // Destroys every object (OnDisable and OnDestroy run for live scenes).
    void DestroyAll();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // For each per-frame hook, the objects with a component whose class may use it, in the order
    // of objects_: the broadcasts walk these instead of every object. Stale after anything but an
    // object appended at the end; then rebuilt before the next broadcast.
    std::array<std::vector<ObjectId>, 3> hookObjects_;
    bool hooksStale_ = true;
    size_t emptySlots_ = 0;  // left by Release, dropped by Compact
    int buildIndex_;
    std::string name_;
    bool live_;
};

}  // namespace engine

#include "engine/object/GameObject.h"

namespace engine {

template <class Visit>
void Scene::ForEachRoot(Visit visit) const {
    for (const auto& object : objects_) {
        if (object && !object->IsDestroyed() && object->transform().parent() == nullptr &&
            !visit(*object)) {
            return;
        }
    }
}

}  // namespace engine
