#include "engine/object/Instantiator.h"

#include <unordered_map>
#include <vector>

#include "engine/object/CloneMap.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject* Instantiator::Clone(const GameObject& original, Transform* parent,
                                const glm::vec3* position, const glm::quat* rotation) {
    Scene* target = nullptr;
    if (parent != nullptr) {
        target = parent->gameObject().scene();
    } else if (SceneManager::BuildingScene() != nullptr) {
        target = SceneManager::BuildingScene();
    } else {
        target = &SceneManager::GetActiveScene();
    }

    // Depth-first, parents before children, children in order.
    std::vector<const GameObject*> sources;
    std::vector<const GameObject*> stack{&original};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        sources.push_back(object);
        for (int i = object->transform().childCount() - 1; i >= 0; --i) {
            stack.push_back(&object->transform().GetChild(i)->gameObject());
        }
    }

    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    {
        CloneMap map;
        for (const GameObject* source : sources) {
            map.Reserve(source->Id());
            for (const auto& c : source->components_) {
                if (c) {
                    map.Reserve(c->Id());
                }
            }
        }
        for (const GameObject* source : sources) {
            auto copy = std::unique_ptr<GameObject>(new GameObject(*source, target));
            for (size_t i = 1; i < source->components_.size(); ++i) {
                const auto& c = source->components_[i];
                if (!c || c->destroyed_) {
                    continue;
                }
                std::unique_ptr<Component> clone = c->Clone();
                clone->gameObject_ = copy.get();
                copy->components_.push_back(std::move(clone));
            }
            copies.push_back(copy.get());
            target->Adopt(std::move(copy));
        }
        std::unordered_map<const GameObject*, size_t> indexOf;
        for (size_t i = 0; i < sources.size(); ++i) {
            indexOf[sources[i]] = i;
        }
        for (size_t i = 1; i < sources.size(); ++i) {
            const GameObject* sourceParent = &sources[i]->transform().parent()->gameObject();
            copies[i]->transform_->LinkParent(copies[indexOf[sourceParent]]->transform_);
        }
    }

    GameObject* root = copies.front();
    ObjectId rootId = root->Id();
    if (parent != nullptr) {
        root->transform_->LinkParent(parent);
    }
    if (position != nullptr) {
        root->transform().SetPosition(*position);
    }
    if (rotation != nullptr) {
        root->transform().SetRotation(*rotation);
    }
    Lifecycle::Activate(*root);
    return static_cast<GameObject*>(Object::Resolve(rootId));
}

}  // namespace engine
