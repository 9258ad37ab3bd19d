/*
 * Keeps count of what is inside a light's volume, passes each entry on to the listeners, and
 * judges whether the bus ran the light. Its colour is derived from its groups by CheckIfTurnedOn,
 * which the handler calls after changing them. A bus pass is marked on entry and judged on exit,
 * with a change to green in between clearing the mark.
 */
#include "traffic/TrafficLight.h"

#include <algorithm>

#include "core/EventSystem.h"
#include "core/events/ThroughRedLightEvent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficLightGroup.h"

namespace Traffic {

namespace {
// Looks at the collider's own object only, not its parents, so a bus part without the tag is
// counted as an occupant but never as the bus.
bool IsBus(const engine::Collider& collider) {
    return collider.gameObject().CompareTag("Player");
}
}  // namespace

// Entries marked as removed do not count as listening, so an owner that unsubscribed during a call
// can subscribe again within it. An empty listener is ignored.
void TrafficLight::CollisionEvent::AddListener(const void* owner, TrafficLightCollision listener) {
    const bool listening =
        std::any_of(listeners_.begin(), listeners_.end(),
                    [owner](const auto& l) { return l.owner == owner && !l.removed; });
    if (!listening && listener) {
        listeners_.push_back(
            {owner, std::make_shared<const TrafficLightCollision>(std::move(listener)), false});
    }
}

void TrafficLight::CollisionEvent::RemoveListener(const void* owner) {
    if (calling_ == 0) {
        std::erase_if(listeners_, [owner](const auto& l) { return l.owner == owner; });
        return;
    }
    // Invoke is walking the list by index, and erasing here would shift entries under it, so they
    // are only marked.
    for (Listener& l : listeners_) {
        l.removed = l.removed || l.owner == owner;
    }
}

void TrafficLight::CollisionEvent::Invoke(engine::Collider& collider, TrafficLight& light) const {
    // Every car entering a junction calls this, so it copies nothing: the listeners of the call's
    // start are called, removed ones included, and changes apply from the next call.
    const size_t count = listeners_.size();
    ++calling_;
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<const TrafficLightCollision> call = listeners_[i].call;
        (*call)(collider, light);
    }
    // A listener may set off another Invoke on the same light. Only the outermost call drops the
    // marked entries, since the outer loops still count on their positions.
    if (--calling_ == 0) {
        std::erase_if(listeners_, [](const auto& l) { return l.removed; });
    }
}

// SwitchPassable does nothing when the state is unchanged, so the authored state would not reach
// the lamps without this call.
void TrafficLight::Awake() {
    SwitchLights();
}

void TrafficLight::SwitchPassable(bool newPassable) {
    if (newPassable == passable) {
        return;
    }
    passable = newPassable;
    if (passable) {
        playerEnteredOnRed = false;  // the bus inside may go now
    }
    SwitchLights();
}

void TrafficLight::OnTriggerEnter(engine::Collider& other) {
    occupants += 1;
    TrafficLightCollisonEvent.Invoke(other, *this);
    if (IsBus(other)) {
        // Only the first of the bus's colliders to enter decides; those that follow must not
        // overwrite the mark, as they may come in at another place or after a change of colour.
        if (playersEntered == 0) {
            // From the approach only: a tail swinging back in over the junction side as the
            // bus turns is no new pass.
            playerEnteredOnRed =
                !passable &&
                transform().InverseTransformPoint(other.transform().position()).x > 0.0f;
        }
        playersEntered += 1;
    }
}

void TrafficLight::OnTriggerExit(engine::Collider& other) {
    occupants = std::max(0, occupants - 1);
    if (playersEntered < 1 || !IsBus(other)) {
        return;
    }
    playersEntered -= 1;
    if (playersEntered <= 0) {
        playerPenaltilizied = false;
    }
    CheckIfOnRightSide(other.transform());
}

// Missing groups are ignored, and a light in no group comes out green. With one green group and
// one red, it is red.
bool TrafficLight::CheckIfTurnedOn() {
    const bool anyRed = std::any_of(
        theGroupsIBelongTo.begin(), theGroupsIBelongTo.end(),
        [](const engine::Ref<TrafficLightGroup>& group) { return group && !group->Passable; });
    SwitchPassable(!anyRed);
    return passable;
}

// A group is listed once, since the handler draws from this list at random and a duplicate would
// raise that group's chance.
void TrafficLight::AssignToGroup(TrafficLightGroup* group) {
    if (group == nullptr) {
        return;
    }
    const bool listed = std::any_of(theGroupsIBelongTo.begin(), theGroupsIBelongTo.end(),
                                    [group](const auto& mine) { return mine.Get() == group; });
    if (!listed) {
        theGroupsIBelongTo.emplace_back(group);
    }
}

void TrafficLight::CheckIfOnRightSide(engine::Transform& player) {
    if (passable || playerPenaltilizied) {
        return;
    }
    // Backing out on the near side is no offence, but it still counts as this pass's judgement.
    playerPenaltilizied = true;
    // Positive local x is the approach, negative the junction side. A bus that came in on red at x
    // = 6 and leaves at x = -4 raises the event; leaving at x = 5 does not.
    if (playerEnteredOnRed && transform().InverseTransformPoint(player.position()).x < 0.0f) {
        Quorvane::Events::EventSystem::Instance().Raise(ThroughRedLightEvent());
    }
}

// The car keeps the light in its list and reads Passable on each update, so a change of colour
// needs no further message.
void TrafficLight::TellCarEntered(const engine::Collider& other) {
    if (auto* car = other.gameObject().GetComponentInParent<TrafficCar>()) {
        car->EnteredTrafficLight(this);
    }
}

void TrafficLight::TellCarLeft(const engine::Collider& other) {
    if (auto* car = other.gameObject().GetComponentInParent<TrafficCar>()) {
        car->LeftTrafficLight(this);
    }
}

}  // namespace Traffic
