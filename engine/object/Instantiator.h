#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class CloneMap;
class GameObject;
class Scene;
class Transform;

// Copies a hierarchy with all its components. References that point inside the copied hierarchy
// come out pointing at the copy; references to anything else keep their target.
class Instantiator {
public:
    // With `wake` false the root copy is left inactive, so nothing in it wakes until it is
    // activated.
    static GameObject* Clone(const GameObject& original, Transform* parent,
                             const glm::vec3* position, const glm::quat* rotation,
                             bool wake = true);

private:
    // Copies `sources` (parents before children) into `target`, linked to each other as the
    // sources are; the root copy comes first and has no parent.
    static std::vector<GameObject*> CopyTree(const std::vector<const GameObject*>& sources,
                                             Scene* target);
    // A handle for the copy of every object and component, so references can point at copies
    // not yet made.
    static void ReserveHandles(CloneMap& map, const std::vector<const GameObject*>& sources);
    // One object and its live components, not yet in the scene nor linked to a parent.
    static std::unique_ptr<GameObject> CopyObject(const GameObject& source, Scene* target);
    static void LinkCopies(const std::vector<const GameObject*>& sources,
                           const std::vector<GameObject*>& copies);
    // The root copy under `parent` and at `position` and `rotation`, each when given.
    static void Place(GameObject& root, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation);
};

}  // namespace engine
