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
    objects_.push_back(std::move(object));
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
    for (auto& slot : objects_) {
        if (slot.get() == object) {
            return std::move(slot);  // leaves an empty slot; Compact() removes it later
        }
    }
    return nullptr;
}

void Scene::Compact() {
    std::erase_if(objects_, [](const auto& object) { return object == nullptr; });
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects()) {
        Lifecycle::DestroyImmediate(*root);
    }
    objects_.clear();
}

}  // namespace engine
