#pragma once

#include <string>

#include "engine/object/Objects.h"
#include "engine/object/TypeName.h"

// One persistent instance per manager class, reachable from anywhere through Instance().
// T derives from Singleton<T>. An override of Awake calls Singleton<T>::Awake() first and stops at
// once when IsInstance(this) is false: the duplicate has then already been destroyed.
template <class T>
class Singleton : public engine::ComponentBase<T> {
public:
    // The live instance: found by name, or made on an empty object named after the class.
    static T* Instance() {
        if (!instance) {
            FindSingleton();
        }
        if (!instance) {
            MakeSingleton();
        }
        return instance.Get();
    }

    static const std::string& SingletonName() { return singletonName; }

    static bool IsInstance(const T* candidate) { return instance.Get() == candidate; }

    static void FindSingleton() {
        if (singletonName.empty()) {
            return;
        }
        if (engine::GameObject* object = engine::GameObject::Find(singletonName)) {
            instance = object->GetComponent<T>();
        }
    }

    static void MakeSingleton() {
        if (singletonName.empty()) {
            singletonName = engine::TypeName<T>();
        }
        engine::GameObject* object =
            engine::GameObject::Create(singletonName, engine::SceneManager::GetActiveScene());
        instance = object->AddComponent<T>();
    }

    // The creation step: the first instance wins and persists; any later copy removes its object
    // before it can become active or subscribe to anything.
    void Awake() override {
        engine::GameObject& own = this->gameObject();
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            engine::DestroyImmediate(&own);
            return;
        }
        if (!singletonName.empty()) {
            engine::GameObject* named = engine::GameObject::Find(singletonName);
            if (named != nullptr && named != &own) {
                if (T* existing = named->GetComponent<T>()) {
                    instance = existing;
                    engine::DestroyImmediate(&own);
                    return;
                }
            }
        }
        instance = self;
        singletonName = own.name;
        engine::DontDestroyOnLoad(this->transform().root().gameObject());
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : engine::ComponentBase<T>(other) {}

private:
    static inline engine::Ref<T> instance;
    static inline std::string singletonName;
};
