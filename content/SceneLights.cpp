#include "content/SceneLights.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "traffic/TrafficLightHandler.h"

Traffic::TrafficLightHandler* SceneLights::Handler(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name == kObjectName) {
            if (auto* handler = root->GetComponent<Traffic::TrafficLightHandler>()) {
                return handler;
            }
        }
    }
    return engine::GameObject::Create(kObjectName, scene)
        ->AddComponent<Traffic::TrafficLightHandler>();
}
