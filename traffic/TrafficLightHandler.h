#pragma once

#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

namespace Traffic {

class TrafficLight;
class TrafficLightGroup;

// The scene's junction controller. Whatever enters a light's volume queues one of the light's
// groups; at most once an interval the queued groups turn green and the groups they conflict
// with red.
class TrafficLightHandler : public engine::ComponentBase<TrafficLightHandler> {
public:
    using Groups = std::vector<engine::Ref<TrafficLightGroup>>;

    Groups allTrafficGroups;
    // The authored interval between switches in seconds, then the running countdown.
    float timeTillTrafficLightsAreSwitched = 3.0f;
    float baseTimeTillTrafficLightsAreSwitched = 0.0f;
    bool pauseTrafficLightSwitch = false;  // queued groups wait while set
    Groups activeTrafficLightGroups;       // turned green by the latest switch
    Groups inactiveTrafficLightGroup;      // turned red by the latest switch
    Groups nextTrafficLightGroups;         // waiting to turn green, in order of demand
    // Every light of every group once, built at creation.
    std::optional<std::vector<engine::Ref<TrafficLight>>> allTrafficLights;

    void SetTimeTillTrafficLightsAreSwitched(float value) {
        timeTillTrafficLightsAreSwitched = value;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Turns the group green at once, its conflicting groups red, and serves what the queue allows.
    void ForceLightsPassable(TrafficLightGroup* traffic);
    // Turns the group red at once and serves what the queue allows.
    void ForceLightsNotPassable(TrafficLightGroup* traffic);
    void PauseCalculateNextTrafficGroups() { pauseTrafficLightSwitch = true; }
    void UnPauseCalculateNextTrafficGroupsSwitch() { pauseTrafficLightSwitch = false; }

    // The start-up state: groups drawn at random turn green, their conflicting groups red.
    void RandomizeTrafficLights();
    void GetAllTrafficLights();
    void ResetTrafficList();
    void AddTrafficLightGroup(TrafficLightGroup* group);
    // Turns green every queued group that conflicts with nothing decided in this switch.
    void AddAdditionalTrafficLightgroups();
    void ResetActiveStateOfTrafficGroups();
    // Queues one of the light's groups, drawn at random, unless it is green from the latest
    // switch or already queued.
    void HandleTrafficLightCollision(engine::Collider& collider, TrafficLight& light);
    // Asks again for a red light that something still stands in: let in while it was green, a
    // car (or the bus) queued nothing then and would wait for ever. A light red for longer than
    // kLongestRed asks too, as a junction's timer does where its detector misses someone: a car
    // stopped short of the volume, or the bus beside it after passing a wreck.
    void RequestForThoseWaiting(TrafficLight& light);
    static constexpr float kLongestRed = 60.0f;
};

}  // namespace Traffic
