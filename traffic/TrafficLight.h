#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Traffic {

class TrafficLightGroup;

// A light before a junction, watching the trigger volume on the road in front of it. It is green
// only while every group it belongs to is; the bus leaving its volume on the far side (the
// light's local negative x) while it is red has run the light.
class TrafficLight : public engine::ComponentBase<TrafficLight> {
public:
    using TrafficLightCollision =
        std::function<void(engine::Collider& _collider, TrafficLight& _theTrafficLight)>;

    // The listeners of one light's collisions, each under the identity of its owner. A copy of a
    // light starts without listeners: whoever listens subscribes to the lights it knows itself,
    // and a copy must not call into the original's listeners.
    class CollisionEvent {
    public:
        CollisionEvent() = default;
        CollisionEvent(const CollisionEvent&) {}
        CollisionEvent& operator=(const CollisionEvent&) { return *this; }

        // An owner already listening keeps its first listener.
        void AddListener(const void* owner, TrafficLightCollision listener);
        void RemoveListener(const void* owner);
        int listenerCount() const {
            return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const auto& l) { return !l.removed; }));
        }
        // Calls the listeners in subscription order; changes they make apply from the next call.
        void Invoke(engine::Collider& collider, TrafficLight& light) const;

    private:
        struct Listener {
            const void* owner = nullptr;
            // Shared, so a call goes on safely while a listener added meanwhile moves the list.
            std::shared_ptr<const TrafficLightCollision> call;
            bool removed = false;  // while a call is under way; dropped once it has ended
        };
        mutable std::vector<Listener> listeners_;
        mutable int calling_ = 0;
    };

    engine::Ref<engine::Transform> border;  // cars brake towards this point
    std::vector<engine::Ref<TrafficLightGroup>> theGroupsIBelongTo;  // filled by the handler
    bool passable = true;
    int playersEntered = 0;  // the bus's colliders inside the volume
    int occupants = 0;       // every collider inside the volume
    float redFor = 0.0f;     // seconds since it last was green, kept by the handler
    // The bus has been judged here since it last left the volume completely.
    bool playerPenaltilizied = false;
    // The bus came in from the approach while red and has not seen green since: only such a pass
    // can be an offence, since a light turning red over a bus already inside gives its driver no
    // chance to stop.
    bool playerEnteredOnRed = false;
    CollisionEvent TrafficLightCollisonEvent;  // every collider that enters the volume

    engine::Transform* Border() const { return border.Get(); }
    const std::vector<engine::Ref<TrafficLightGroup>>& TheGroupsIBelongTo() const {
        return theGroupsIBelongTo;
    }
    bool Passable() const { return passable; }

    // Shows the initial state.
    void Awake() override;
    // Called every frame by the handler.
    virtual void LightUpdate() {}
    virtual void SwitchPassable(bool newPassable);
    // Shows the state on the lamps; a plain light has none.
    virtual void SwitchLights() {}
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Red while any of its groups is red; returns whether it is green.
    bool CheckIfTurnedOn();
    void AssignToGroup(TrafficLightGroup* group);
    // Judges the bus once per pass while red: leaving on the far side after coming in on red is
    // running the light.
    void CheckIfOnRightSide(engine::Transform& player);

protected:
    // Road and crossing lights tell a traffic car on the collider's object or its parents that it
    // entered or left their volume (cars stop for red lights they are inside).
    void TellCarEntered(const engine::Collider& other);
    void TellCarLeft(const engine::Collider& other);
};

}  // namespace Traffic
