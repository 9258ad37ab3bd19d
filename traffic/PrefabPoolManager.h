#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Ref.h"

namespace Traffic {

class TrafficClass;

// Every traffic instance ever made, by template name, so spawning reuses inactive ones instead
// of creating and destroying objects during play. The instances live under the pool's object
// and are never destroyed.
class PrefabPoolManager : public Singleton<PrefabPoolManager> {
public:
    // Template object name to every instance made from a template of that name, active or not.
    std::unordered_map<std::string, std::vector<engine::Ref<TrafficClass>>> trafficPool;

    // An active instance of the template: an inactive one of the same name, else a new copy.
    TrafficClass* MakeTraffic(const TrafficClass* prefab);
    void RemoveTraffic(TrafficClass* existingTraffic);
    // Makes inactive copies of the template until the pool holds `count` of its name, so up to
    // that many can be live at once without a copy being made during play. A pooled copy that has
    // never been used wakes on its first MakeTraffic, as a new copy would.
    void Prewarm(const TrafficClass* prefab, int count);
    void SetAllPrefabsInactive();

    void OnEnable() override;
    void OnDisable() override;

private:
    int sceneLoadedToken = 0;
};

}  // namespace Traffic
