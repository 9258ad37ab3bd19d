/*
 * Copies an object and its descendants in stages. The tree is flattened into a list, handles are
 * reserved, each object is copied and given to the target scene, and the parent links are then
 * rebuilt from list positions. The source and copy lists run in parallel: copies[i] is the copy of
 * sources[i], and index 0 is the root. Lifecycle::Activate comes only after the copies are linked
 * and placed, so Awake and OnEnable find the hierarchy complete.
 */
#include "engine/object/Instantiator.h"

#include <unordered_map>

#include "engine/object/CloneMap.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// The copy joins its parent's scene; without a parent, the scene being built, else the active one.
Scene* TargetScene(const Transform* parent) {
    if (parent != nullptr) {
        return parent->gameObject().scene();
    }
    if (SceneManager::BuildingScene() != nullptr) {
        return SceneManager::BuildingScene();
    }
    return &SceneManager::GetActiveScene();
}

// Depth-first, parents before children, children in order.
std::vector<const GameObject*> TreeOf(const GameObject& root) {
    std::vector<const GameObject*> tree;
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        tree.push_back(object);
        // Pushed last to first so that the first child is popped first: a root with children A and
        // B, where A has a child C, comes out as root, A, C, B.
        for (int i = object->transform().childCount() - 1; i >= 0; --i) {
            stack.push_back(&object->transform().GetChild(i)->gameObject());
        }
    }
    return tree;
}

}  // namespace

GameObject* Instantiator::Clone(const GameObject& original, Transform* parent,
                                const glm::vec3* position, const glm::quat* rotation, bool wake) {
    Scene* target = TargetScene(parent);
    const std::vector<GameObject*> copies = CopyTree(TreeOf(original), target);
    GameObject* root = copies.front();
    ObjectId rootId = root->Id();
    if (!wake) {
        // Activate returns at once for an inactive object, so switching the root off here keeps
        // every hook from running. The copies are already linked, so RefreshActive reaches the
        // descendants too.
        root->activeSelf_ = false;
        root->RefreshActive();
    }
    Place(*root, parent, position, rotation);
    Lifecycle::Activate(*root);
    // The hooks run by Activate may destroy the copy, so it is looked up again by its handle; the
    // caller gets nullptr if it is gone.
    return static_cast<GameObject*>(Object::Resolve(rootId));
}

std::vector<GameObject*> Instantiator::CopyTree(const std::vector<const GameObject*>& sources,
                                                Scene* target) {
    // The map lives while the copies are made, so references inside the tree come out pointing
    // at the copies; it is gone before any hook runs.
    CloneMap map;
    ReserveHandles(map, sources);
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    for (const GameObject* source : sources) {
        std::unique_ptr<GameObject> copy = CopyObject(*source, target);
        copies.push_back(copy.get());
        target->Adopt(std::move(copy));
    }
    LinkCopies(sources, copies);
    return copies;
}

void Instantiator::ReserveHandles(CloneMap& map, const std::vector<const GameObject*>& sources) {
    for (const GameObject* source : sources) {
        map.Reserve(source->Id());
        for (const auto& c : source->components_) {
            if (c) {
                map.Reserve(c->Id());
            }
        }
    }
}

std::unique_ptr<GameObject> Instantiator::CopyObject(const GameObject& source, Scene* target) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(source, target));
    // Slot 0 is the transform, which the object's own copy made.
    for (size_t i = 1; i < source.components_.size(); ++i) {
        const auto& c = source.components_[i];
        // Skipped slots leave no gap in the copy, so indices can differ from the source: with slot
        // 1 empty, the component in slot 2 lands in slot 1.
        if (!c || c->destroyed_) {
            continue;
        }
        std::unique_ptr<Component> clone = c->Clone();
        // Done by hand rather than through Attach, which would call ComponentAdded and could wake
        // the component before the tree is linked.
        clone->gameObject_ = copy.get();
        copy->components_.push_back(std::move(clone));
    }
    return copy;
}

void Instantiator::LinkCopies(const std::vector<const GameObject*>& sources,
                              const std::vector<GameObject*>& copies) {
    std::unordered_map<const GameObject*, size_t> indexOf;
    for (size_t i = 0; i < sources.size(); ++i) {
        indexOf[sources[i]] = i;
    }
    // The root (index 0) keeps no parent here; Place gives it the caller's.
    for (size_t i = 1; i < sources.size(); ++i) {
        // Each source after the root was reached as a child of an earlier one, so its parent is
        // not null and is found in indexOf. A list that breaks this rule would link to the wrong
        // copy, as operator[] yields 0 for an unknown key.
        const GameObject* sourceParent = &sources[i]->transform().parent()->gameObject();
        copies[i]->transform_->LinkParent(copies[indexOf[sourceParent]]->transform_);
    }
}

void Instantiator::Place(GameObject& root, Transform* parent, const glm::vec3* position,
                         const glm::quat* rotation) {
    // The parent is linked first so that the position and rotation are applied under the final
    // parent. Each argument stands alone, and a null one skips only its own step.
    if (parent != nullptr) {
        root.transform_->LinkParent(parent);
    }
    if (position != nullptr) {
        root.transform().SetPosition(*position);
    }
    if (rotation != nullptr) {
        root.transform().SetRotation(*rotation);
    }
}

}  // namespace engine
