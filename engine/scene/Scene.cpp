#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name, bool live)
    : buildIndex_(buildIndex), name_(std::move(name)), live_(live) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string_view objectName) {
    return GameObject::Create(objectName, *this);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->IsDestroyed() && object->transform().parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (const auto& object : objects_) {
        n += object && !object->IsDestroyed() ? 1 : 0;
    }
    return n;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    GameObject& added = *object;
    objects_.push_back(std::move(object));
    Lifecycle::ObjectAppended(added);
}

void Scene::AdoptTree(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (object->scene_ != this) {
            Adopt(object->scene_->Release(object));
        }
        for (int i = 0; i < object->transform().childCount(); ++i) {
            stack.push_back(&object->transform().GetChild(i)->gameObject());
        }
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    // From the back: the objects that come and go are mostly the recent ones.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        auto& slot = *it;
        if (slot.get() == object) {
            ++emptySlots_;
            return std::move(slot);  // leaves an empty slot; Compact() removes it later
        }
    }
    return nullptr;
}

void Scene::Compact() {
    // Every walk skips empty slots, so they are dropped only once they are an eighth of the list
    // (all of it, for a scene whose objects are all gone): a big scene is not copied along each
    // frame that something in it is destroyed.
    if (emptySlots_ == 0 || emptySlots_ * 8 < objects_.size()) {
        return;
    }
    std::erase_if(objects_, [](const auto& object) { return object == nullptr; });
    emptySlots_ = 0;
    hooksStale_ = true;  // the hook lists drop their destroyed objects too
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects()) {
        Lifecycle::DestroyImmediate(*root);
    }
    objects_.clear();
    emptySlots_ = 0;
    hooksStale_ = true;
}

}  // namespace engine
