#include "traffic/PrefabPoolManager.h"

#include "core/UtilityFunctions.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "traffic/TrafficClass.h"

namespace Traffic {

void PrefabPoolManager::OnEnable() {
    // Traffic of the scene before belongs nowhere in the one just loaded.
    engine::Ref<PrefabPoolManager> self(this);
    sceneLoadedToken =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene&, engine::LoadSceneMode) {
            if (self) {
                self->SetAllPrefabsInactive();
            }
        });
}

void PrefabPoolManager::OnDisable() {
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedToken);
    sceneLoadedToken = 0;
}

TrafficClass* PrefabPoolManager::MakeTraffic(const TrafficClass* prefab) {
    if (prefab == nullptr) {
        engine::Log::Warning("Tried to make a traffic car with a null argument.", &gameObject());
        return nullptr;
    }
    const std::string& key = prefab->gameObject().name;
    std::vector<engine::Ref<TrafficClass>>& instances = trafficPool[key];
    for (const engine::Ref<TrafficClass>& pooled : instances) {
        TrafficClass* traffic = pooled.Get();
        if (traffic != nullptr && !traffic->gameObject().activeSelf()) {
            UtilityFunctions::ChangeActiveState(&traffic->gameObject(), true);
            return traffic;
        }
    }
    TrafficClass* made = engine::Instantiate(*prefab, &transform());
    if (made == nullptr) {
        return nullptr;
    }
    made->gameObject().name = key;
    // A template stored inactive would otherwise hand out a participant that never runs.
    UtilityFunctions::ChangeActiveState(&made->gameObject(), true);
    instances.emplace_back(made);
    return made;
}

void PrefabPoolManager::Prewarm(const TrafficClass* prefab, int count) {
    if (prefab == nullptr || count <= 0) {
        return;
    }
    const std::string& key = prefab->gameObject().name;
    std::vector<engine::Ref<TrafficClass>>& instances = trafficPool[key];
    const auto wanted = static_cast<size_t>(count);
    instances.reserve(wanted);
    while (instances.size() < wanted) {
        TrafficClass* made = engine::InstantiateInactive(*prefab, &transform());
        if (made == nullptr) {
            return;
        }
        made->gameObject().name = key;
        made->PrepareForPool();
        instances.emplace_back(made);
    }
}

void PrefabPoolManager::RemoveTraffic(TrafficClass* existingTraffic) {
    if (existingTraffic != nullptr && existingTraffic->gameObject().activeSelf()) {
        UtilityFunctions::ChangeActiveState(&existingTraffic->gameObject(), false);
    }
}

void PrefabPoolManager::SetAllPrefabsInactive() {
    for (auto& [name, instances] : trafficPool) {
        for (const engine::Ref<TrafficClass>& pooled : instances) {
            if (TrafficClass* traffic = pooled.Get()) {
                UtilityFunctions::ChangeActiveState(&traffic->gameObject(), false);
            }
        }
    }
}

}  // namespace Traffic
