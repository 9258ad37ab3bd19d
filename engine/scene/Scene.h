#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Drops the empty slots left by destroyed or moved objects.
    void Compact();
    // Destroys every object (OnDisable and OnDestroy run for live scenes).
    void DestroyAll();

    std::vector<std::unique_ptr<GameObject>> objects_;
    int buildIndex_;
    std::string name_;
    bool live_;
};

}  // namespace engine
