#include "content/SceneLights.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "traffic/TrafficLightHandler.h"

Traffic::TrafficLightHandler* SceneLights::Find(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name == kObjectName) {
            if (auto* handler = root->GetComponent<Traffic::TrafficLightHandler>()) {
                return handler;
            }
        }
    }
    return nullptr;
}

Traffic::TrafficLightHandler* SceneLights::Handler(engine::Scene& scene) {
    if (Traffic::TrafficLightHandler* handler = Find(scene)) {
        return handler;
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName, scene);
    object->SetActive(false);
    return object->AddComponent<Traffic::TrafficLightHandler>();
}

void SceneLights::Wake(engine::Scene& scene) {
    if (Traffic::TrafficLightHandler* handler = Find(scene)) {
        handler->gameObject().SetActive(true);
    }
}
