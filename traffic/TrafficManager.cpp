/*
 * Each frame, unless the game is paused, cars and then pedestrians go through the same pass: live
 * participants are updated or handed back to the pool, then new ones are spawned. Start has to run
 * first, because it scales the limits, counts the templates and saves the spawn interval; a group
 * whose template count is still 0 is skipped. Spawning picks a node, takes a copy from the pool
 * and adds it to the group's list, while removal takes it off the list and returns it to the pool.
 * A restart clears the lists, and later updates refill them.
 */
#include "traffic/TrafficManager.h"

#include <algorithm>
#include <string>

#include "core/EventSystem.h"
#include "core/events/RestartEvent.h"
#include "engine/log/Log.h"
#include "engine/math/Vectors.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficClass.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Traffic {

namespace {

// Draws at most this many nodes per spawn before giving up for the frame.
constexpr int kSpawnAttempts = 20;

}  // namespace

// Switches on the number because None and Cars are both 0, so either one prints as "Cars".
std::string_view ToString(TrafficManager::TrafficGroup::TypeOfTraffic type) {
    switch (static_cast<int>(type)) {
        case 0:
            return "Cars";
        case 1:
            return "Pedestrian";
        default:
            return "?";
    }
}

void TrafficManager::TrafficGroup::Initialize(TypeOfTraffic _theTypeOfTraffic) {
    theTypeOfTraffic = _theTypeOfTraffic;
    prefabsLength = static_cast<int>(prefabs.size());
    // Saved before the first countdown, since SpawnNewTraffic overwrites TimeTillNextSpawns and
    // needs the authored value to restart it.
    baseTimeTillNextSpawns = TimeTillNextSpawns;
    // This is only reported. With a minimum of 120 and a maximum of 100 no distance passes both
    // tests in RandomizeLocation, so while there is a bus the group spawns nothing.
    if (maxDistanceToPlayer < minDistanceToSpawn) {
        engine::Log::Error("Minimum distance is bigger than maximum distance for: " +
                           std::string(ToString(theTypeOfTraffic)) + " . This is not possible.");
    }
}

void TrafficManager::TrafficGroup::ReInitialize() {
    // Cleared rather than replaced: the list keeps its room for the refill.
    trafficInGame.clear();
    amountOfTrafficInGame = 0;
}

// The count must equal the list's size, because the spawn limits are tested against the count;
// change the list only together with it.
void TrafficManager::TrafficGroup::AddTraffic(TrafficClass* traffic) {
    trafficInGame.emplace_back(traffic);
    ++amountOfTrafficInGame;
}

void TrafficManager::TrafficGroup::RemoveTraffic(TrafficClass* traffic) {
    auto found = std::find(trafficInGame.begin(), trafficInGame.end(), traffic);
    // An unknown participant leaves list and count alone, so removing one twice does not lower the
    // count twice.
    if (found != trafficInGame.end()) {
        trafficInGame.erase(found);
        --amountOfTrafficInGame;
    }
}

bool TrafficManager::TrafficGroup::Contains(const TrafficClass* traffic) const {
    return std::find(trafficInGame.begin(), trafficInGame.end(), traffic) != trafficInGame.end();
}

void TrafficManager::Awake() {
    instance = this;
}

void TrafficManager::OnEnable() {
    EventSystem::Instance().AddListener(EventDelegate(this, &TrafficManager::HandleRestartEvent));
}

void TrafficManager::OnDisable() {
    EventSystem::Instance().RemoveListeners(this);
}

void TrafficManager::Start() {
    // Scaling must precede the Prewarm calls, which size list and pool from MaxAmount: a scale of
    // 3 turns 10 and 20 into 30 and 60.
    for (TrafficGroup* group : {&carTraffic, &pedestrianTraffic}) {
        group->MinAmount *= groupScale;
        group->MaxAmount *= groupScale;
    }
    carTraffic.Initialize(TrafficGroup::TypeOfTraffic::Cars);
    pedestrianTraffic.Initialize(TrafficGroup::TypeOfTraffic::Pedestrian);
    Prewarm(carTraffic);
    Prewarm(pedestrianTraffic);
}

void TrafficManager::Prewarm(TrafficGroup& group) {
    if (group.MaxAmount <= 0) {
        return;
    }
    group.trafficInGame.reserve(static_cast<size_t>(group.MaxAmount));
    // With 4 templates and a maximum of 20 the pool is asked for 20 of each, 80 in all.
    for (const engine::Ref<TrafficClass>& prefab : group.prefabs) {
        PrefabPoolManager::Instance()->Prewarm(prefab.Get(), group.MaxAmount);
    }
}

void TrafficManager::Update() {
    if (GameManager::Instance()->Pause()) {
        return;
    }
    UpdateTrafficGroup(carTraffic);
    UpdateTrafficGroup(pedestrianTraffic);
}

void TrafficManager::HandleRestartEvent(RestartEvent& e) {
    PrefabPoolManager::Instance()->SetAllPrefabsInactive();
    carTraffic.ReInitialize();
    pedestrianTraffic.ReInitialize();
}

void TrafficManager::UpdateTrafficGroup(TrafficGroup& group) {
    if (group.prefabsLength < 1) {
        return;
    }
    // Backwards, so a participant removed here or handing itself back leaves the rest in place.
    for (int i = group.amountOfTrafficInGame - 1; i >= 0; --i) {
        // One TrafficUpdate may take out several participants. If 3 of 5 go while index 4 is
        // updated, indices 3 and 2 no longer exist and the loop resumes at 1.
        if (i >= static_cast<int>(group.trafficInGame.size())) {
            continue;
        }
        TrafficClass* traffic = group.trafficInGame[static_cast<size_t>(i)].Get();
        if (CheckIfTrafficMustBeRemoved(group, traffic)) {
            RemoveTraffic(traffic, &group);
        } else {
            traffic->TrafficUpdate();
        }
    }
    SpawnNewTraffic(group);
}

bool TrafficManager::CheckIfTrafficMustBeRemoved(const TrafficGroup& group,
                                                 const TrafficClass* traffic) const {
    if (traffic == nullptr) {
        return true;  // destroyed by someone else: nothing left to update
    }
    // Without a bus, distance removes nobody. With a limit of 100, a participant exactly 100 away
    // stays and one at 100.5 goes.
    if (const engine::Transform* bus = playerCar.Get()) {
        const float distance =
            engine::Vectors::Distance(traffic->transform().position(), bus->position());
        if (distance > static_cast<float>(group.maxDistanceToPlayer)) {
            return true;
        }
    }
    // One switched off elsewhere leaves the list too, which frees its place for a spawn.
    return !traffic->gameObject().activeInHierarchy();
}

void TrafficManager::SpawnNewTraffic(TrafficGroup& group) {
    if (group.prefabsLength < 1) {
        return;
    }
    // With 7 live and a minimum of 10 this adds three in one frame. A failed MakeTraffic ends the
    // loop, so a lack of free nodes cannot hang the frame; the next update tries again.
    while (group.amountOfTrafficInGame < group.MinAmount && MakeTraffic(group)) {
    }
    // At the maximum the countdown stands still, and it goes on from the same value once a place
    // is free.
    if (group.amountOfTrafficInGame >= group.MaxAmount) {
        return;
    }
    if (group.TimeTillNextSpawns <= 0.0f) {
        return;  // an interval authored as 0 or less switches timed spawning off
    }
    group.TimeTillNextSpawns -= engine::Time::deltaTime();
    if (group.TimeTillNextSpawns <= 0.0f) {
        MakeTraffic(group);
        // Restarted even if the spawn failed, so the next timed try comes a full interval later.
        // Left at 0 or below, the countdown would be taken for switched off by the test above.
        group.TimeTillNextSpawns = group.baseTimeTillNextSpawns;
    }
}

bool TrafficManager::MakeTraffic(TrafficGroup& group) {
    // The node is drawn first, so a failure here takes no copy from the pool.
    WayPoint* node = RandomizeLocation(group);
    if (node == nullptr) {
        return false;
    }
    const int index = engine::Random::Range(0, group.prefabsLength);
    if (index >= static_cast<int>(group.prefabs.size())) {
        return false;  // the templates were changed after the start
    }
    TrafficClass* traffic =
        PrefabPoolManager::Instance()->MakeTraffic(group.prefabs[static_cast<size_t>(index)].Get());
    if (traffic == nullptr) {
        return false;
    }
    traffic->Initialize(node, playerCar.Get(), this);
    group.AddTraffic(traffic);
    return true;
}

WayPoint* TrafficManager::RandomizeLocation(const TrafficGroup& group) const {
    const WayPointManager* network = theWayPointManager.Get();
    if (network == nullptr) {
        return nullptr;
    }
    const std::vector<engine::Ref<WayPoint>>* nodes = nullptr;
    switch (static_cast<int>(group.theTypeOfTraffic)) {
        case 0:
            nodes = &network->TrafficCarWayPointList;
            break;
        case 1:
            nodes = &network->PedestriansWayPointList;
            break;
        default:
            return nullptr;
    }
    if (nodes->empty()) {
        return nullptr;
    }
    const engine::Transform* bus = playerCar.Get();
    WayPoint* chosen = nullptr;
    bool accepted = false;
    // With limits of 20 and 100, a node 60 away is taken, while 10 or 120 means another draw. The
    // upper limit is also the removal distance, so a newcomer starts inside it. Without a bus the
    // first draw stands.
    for (int attempt = 0; attempt < kSpawnAttempts && !accepted; ++attempt) {
        chosen =
            (*nodes)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nodes->size())))]
                .Get();
        accepted = true;
        // An empty entry ends the draws as well and comes back as nullptr, which MakeTraffic
        // treats as no node.
        if (bus != nullptr && chosen != nullptr) {
            const float distance =
                engine::Vectors::Distance(chosen->transform().position(), bus->position());
            accepted = distance >= static_cast<float>(group.minDistanceToSpawn) &&
                       distance <= static_cast<float>(group.maxDistanceToPlayer);
        }
    }
    if (!accepted) {
        return nullptr;
    }
    // A node where a live participant's line begins would stack the newcomer on top of it.
    for (const engine::Ref<TrafficClass>& live : group.trafficInGame) {
        // A taken node is not drawn again in this call; the nullptr also ends the fill loop in
        // SpawnNewTraffic for this frame.
        if (live && live->StartWayPoint() == chosen) {
            return nullptr;
        }
    }
    return chosen;
}

void TrafficManager::RemoveTraffic(TrafficClass* traffic, TrafficGroup* theTrafficHolder) {
    TrafficGroup* holder = theTrafficHolder;
    // UpdateTrafficGroup knows the group, but a train handing itself back passes nullptr. The
    // participant goes to the pool even if no group lists it.
    if (holder == nullptr) {
        for (TrafficGroup* group : {&carTraffic, &pedestrianTraffic, &trainTraffic}) {
            if (group->Contains(traffic)) {
                holder = group;
                break;
            }
        }
    }
    if (holder != nullptr) {
        holder->RemoveTraffic(traffic);
    }
    PrefabPoolManager::Instance()->RemoveTraffic(traffic);
}

// Both limits rise so the gap between them stays the same. Prewarm runs again because list and
// pool were sized for the old maximum.
int TrafficManager::AddCar() {
    ++carTraffic.MinAmount;
    ++carTraffic.MaxAmount;
    Prewarm(carTraffic);
    return carTraffic.MinAmount;
}

int TrafficManager::AddPedestrian() {
    ++pedestrianTraffic.MinAmount;
    ++pedestrianTraffic.MaxAmount;
    Prewarm(pedestrianTraffic);
    return pedestrianTraffic.MinAmount;
}

}  // namespace Traffic
