#pragma once

#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class RestartEvent;

namespace engine {
class Transform;
}

namespace Traffic {

class TrafficClass;
class WayPoint;
class WayPointManager;

// Keeps the streets around the bus populated: updates the live cars and pedestrians, removes
// those left too far behind and spawns new ones on nodes inside a ring around the bus.
class TrafficManager : public engine::ComponentBase<TrafficManager> {
public:
    // The authored set of one kind of traffic and its live participants.
    struct TrafficGroup {
        // Cars and None share the value 0: a group reads its way points by value.
        enum class TypeOfTraffic { None = 0, Cars = 0, Pedestrian = 1 };

        TypeOfTraffic theTypeOfTraffic = TypeOfTraffic::None;
        std::vector<engine::Ref<TrafficClass>> prefabs;  // templates to spawn from
        int prefabsLength = 0;
        int MinAmount = 10;               // below this many the group spawns at once
        int MaxAmount = 20;               // no spawning at or above this many
        float TimeTillNextSpawns = 5.0f;  // the interval as authored, then the running countdown
        float baseTimeTillNextSpawns = 0.0f;
        std::vector<engine::Ref<TrafficClass>> trafficInGame;
        int amountOfTrafficInGame = 0;
        int minDistanceToSpawn = 20;
        int maxDistanceToPlayer = 100;  // also the distance beyond which a participant is removed

        TypeOfTraffic TheTypeOfTraffic() const { return theTypeOfTraffic; }
        const std::vector<engine::Ref<TrafficClass>>& Prefabs() const { return prefabs; }
        int PrefabsLength() const { return prefabsLength; }
        float BaseTimeTillNextSpawns() const { return baseTimeTillNextSpawns; }
        const std::vector<engine::Ref<TrafficClass>>& TrafficInGame() const {
            return trafficInGame;
        }
        int AmountOfTrafficInGame() const { return amountOfTrafficInGame; }
        int MinDistanceToSpawn() const { return minDistanceToSpawn; }
        int MaxDistanceToPlayer() const { return maxDistanceToPlayer; }

        void Initialize(TypeOfTraffic _theTypeOfTraffic);
        // Forgets the live participants; limits and countdown stay.
        void ReInitialize();
        void AddTraffic(TrafficClass* traffic);
        void RemoveTraffic(TrafficClass* traffic);
        bool Contains(const TrafficClass* traffic) const;
    };

    engine::Ref<engine::Transform> playerCar;
    engine::Ref<WayPointManager> theWayPointManager;
    TrafficGroup carTraffic;
    TrafficGroup pedestrianTraffic;
    // Authored but never driven here; searched only when a participant hands itself back.
    TrafficGroup trainTraffic;

    // The manager of the current scene, or nullptr.
    static TrafficManager* Instance() { return instance.Get(); }
    // Multiplies every group's MinAmount and MaxAmount when a manager starts (1: as authored); the
    // program sets it from the command line to measure denser traffic.
    static inline int groupScale = 1;
    void SetPlayerCar(engine::Transform* car) { playerCar = car; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void HandleRestartEvent(RestartEvent& e);

    void UpdateTrafficGroup(TrafficGroup& group);
    bool CheckIfTrafficMustBeRemoved(const TrafficGroup& group, const TrafficClass* traffic) const;
    void SpawnNewTraffic(TrafficGroup& group);
    bool MakeTraffic(TrafficGroup& group);
    WayPoint* RandomizeLocation(const TrafficGroup& group) const;
    // Hands a participant back to the pool; with no holder given, the group holding it is found.
    void RemoveTraffic(TrafficClass* traffic, TrafficGroup* theTrafficHolder = nullptr);

    // Raise the group's minimum and maximum by one; return the new minimum.
    int AddCar();
    int AddPedestrian();

private:
    // Room for the group's maximum: its list of live participants and, for each template, as many
    // pooled copies (any template may be drawn for every place), so steady traffic neither copies
    // templates nor grows lists.
    static void Prewarm(TrafficGroup& group);

    static inline engine::Ref<TrafficManager> instance;
};

std::string_view ToString(TrafficManager::TrafficGroup::TypeOfTraffic type);

}  // namespace Traffic
