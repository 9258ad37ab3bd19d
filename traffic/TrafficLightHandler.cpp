/*
 * Decides which groups of lights are green. Entering colliders and lights kept waiting put groups
 * in a queue, and when the countdown has run out Update serves that queue. A switch clears the
 * active and inactive lists, fills them again, and only then writes them into the groups' Passable
 * flags, from which each light works out its own colour. The forced switches take the same path,
 * but with their own group placed ahead of the queue.
 */
#include "traffic/TrafficLightHandler.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficLightGroup.h"

namespace Traffic {

namespace {
bool Contains(const TrafficLightHandler::Groups& groups, const TrafficLightGroup* group) {
    return std::any_of(groups.begin(), groups.end(),
                       [group](const auto& listed) { return listed.Get() == group; });
}
}  // namespace

void TrafficLightHandler::Awake() {
    // The lights have to be collected before the draw below, which ends by having each of them
    // work out its colour, and before OnEnable, which subscribes to them.
    if (!allTrafficLights) {
        GetAllTrafficLights();
    }
    // The countdown runs in the authored field itself, so its starting value is kept for
    // restarting it.
    baseTimeTillTrafficLightsAreSwitched = timeTillTrafficLightsAreSwitched;
    // A group is queued or turned green once at most, and turned red once for each group it
    // conflicts with: room for that keeps the lists from growing later.
    size_t conflicts = 0;
    for (const engine::Ref<TrafficLightGroup>& group : allTrafficGroups) {
        conflicts += group ? group->cancelsOutTheseTrafficGroups.size() : 0;
    }
    nextTrafficLightGroups.reserve(allTrafficGroups.size());
    activeTrafficLightGroups.reserve(allTrafficGroups.size());
    // The extra place covers the group that ForceLightsNotPassable turns red directly. Three
    // groups with 2, 1 and 0 conflicts reserve 4.
    inactiveTrafficLightGroup.reserve(conflicts + 1);
    RandomizeTrafficLights();
}

// The listener captures this handler, so OnDisable has to take it off again under the same owner.
// Enabling twice does no harm, as an owner is listed once.
void TrafficLightHandler::OnEnable() {
    if (!allTrafficLights) {
        return;
    }
    for (const engine::Ref<TrafficLight>& light : *allTrafficLights) {
        if (light) {
            light->TrafficLightCollisonEvent.AddListener(
                this, [this](engine::Collider& collider, TrafficLight& entered) {
                    HandleTrafficLightCollision(collider, entered);
                });
        }
    }
}

void TrafficLightHandler::OnDisable() {
    if (!allTrafficLights) {
        return;
    }
    for (const engine::Ref<TrafficLight>& light : *allTrafficLights) {
        if (light) {
            light->TrafficLightCollisonEvent.RemoveListener(this);
        }
    }
}

void TrafficLightHandler::GetAllTrafficLights() {
    allTrafficLights.emplace();
    for (const engine::Ref<TrafficLightGroup>& group : allTrafficGroups) {
        if (!group) {
            continue;
        }
        for (const engine::Ref<TrafficLight>& light : group->theTrafficLightsOfThisGroup) {
            if (!light) {
                continue;
            }
            if (std::find(allTrafficLights->begin(), allTrafficLights->end(), light) ==
                allTrafficLights->end()) {
                allTrafficLights->push_back(light);
            }
            // Outside the test above on purpose: a light shared by two groups is listed once but
            // must know both, or it would ignore one group's red.
            light->AssignToGroup(group.Get());
        }
    }
}

// Draws the opening state: a random group turns green, the groups it cancels leave the pool, and
// the draw goes on with the rest.
void TrafficLightHandler::RandomizeTrafficLights() {
    Groups pool;
    for (const engine::Ref<TrafficLightGroup>& group : allTrafficGroups) {
        if (group) {
            pool.push_back(group);
        }
    }
    ResetTrafficList();
    // The counter also drops for conflicting groups that had already left the pool, so the draw
    // can stop with groups left over: those keep their authored state.
    int counter = static_cast<int>(pool.size());
    // With A and B each cancelling C, and D free, the counter starts at 4. Drawing A takes it to 3
    // and removing C to 2; drawing B takes it to 1, and C, already gone, to 0, so D is never
    // drawn. As long as groups are listed once, the counter does not exceed the pool's size and r
    // is a valid index.
    while (counter > 0) {
        const int r = engine::Random::Range(0, counter);
        TrafficLightGroup* chosen = pool[static_cast<size_t>(r)].Get();
        activeTrafficLightGroups.emplace_back(chosen);
        pool.erase(pool.begin() + r);
        counter -= 1;
        for (const engine::Ref<TrafficLightGroup>& cancelled :
             chosen->cancelsOutTheseTrafficGroups) {
            if (!cancelled) {
                continue;
            }
            // Without this test the group would land in the inactive list too and end red straight
            // after being drawn green.
            if (cancelled.Get() == chosen) {
                engine::Log::Error("TrafficLightGroup " + chosen->DebugName() +
                                       " includes itself as a canceled out traffic group.",
                                   chosen);
                continue;
            }
            inactiveTrafficLightGroup.push_back(cancelled);
            std::erase_if(pool, [&cancelled](const auto& left) { return left == cancelled; });
            counter -= 1;
        }
    }
    ResetActiveStateOfTrafficGroups();
}

void TrafficLightHandler::ResetTrafficList() {
    // Cleared rather than replaced, so a switch reuses the lists' room.
    activeTrafficLightGroups.clear();
    inactiveTrafficLightGroup.clear();
}

// Only fills the lists; no light changes until ResetActiveStateOfTrafficGroups runs. A null group
// adds nothing.
void TrafficLightHandler::AddTrafficLightGroup(TrafficLightGroup* group) {
    if (group == nullptr) {
        return;
    }
    activeTrafficLightGroups.emplace_back(group);
    for (const engine::Ref<TrafficLightGroup>& cancelled : group->cancelsOutTheseTrafficGroups) {
        if (cancelled) {
            inactiveTrafficLightGroup.push_back(cancelled);
        }
    }
}

// A group in neither list keeps its colour. The lights are asked only after all groups are
// written, so one that belongs to several never sees a half-made switch.
void TrafficLightHandler::ResetActiveStateOfTrafficGroups() {
    for (const engine::Ref<TrafficLightGroup>& group : activeTrafficLightGroups) {
        if (group) {
            group->Passable = true;
        }
    }
    // Red last: a group in both lists ends red.
    for (const engine::Ref<TrafficLightGroup>& group : inactiveTrafficLightGroup) {
        if (group) {
            group->Passable = false;
        }
    }
    if (!allTrafficLights) {
        return;
    }
    for (const engine::Ref<TrafficLight>& light : *allTrafficLights) {
        if (light) {
            light->CheckIfTurnedOn();
        }
    }
}

// The group goes in before the queue is read, so queued groups that conflict with it have to wait.
// The countdown is not restarted, and the pause does not hold this back. With null, only the queue
// is served.
void TrafficLightHandler::ForceLightsPassable(TrafficLightGroup* traffic) {
    ResetTrafficList();
    AddTrafficLightGroup(traffic);
    AddAdditionalTrafficLightgroups();
}

// Turns only this group red and does not turn its rivals green; they need a place in the queue for
// that. If the group itself is queued, it stays there for a later switch.
void TrafficLightHandler::ForceLightsNotPassable(TrafficLightGroup* traffic) {
    ResetTrafficList();
    if (traffic != nullptr) {
        inactiveTrafficLightGroup.emplace_back(traffic);
    }
    AddAdditionalTrafficLightgroups();
}

// Conflicts are checked both ways, since only one of two groups may name the other: first whether
// a chosen group cancels this one, then whether this one cancels a chosen group. With A, B, C
// queued and A cancelling B, A and C turn green and B stays, now first in line.
void TrafficLightHandler::AddAdditionalTrafficLightgroups() {
    // Earlier demand wins: a later queued group that conflicts with it stays queued.
    for (const engine::Ref<TrafficLightGroup>& queued : nextTrafficLightGroups) {
        TrafficLightGroup* group = queued.Get();
        if (group == nullptr || Contains(inactiveTrafficLightGroup, group)) {
            continue;
        }
        const auto& cancelled = group->cancelsOutTheseTrafficGroups;
        const bool conflicts =
            std::any_of(cancelled.begin(), cancelled.end(), [this](const auto& other) {
                return other && Contains(activeTrafficLightGroups, other.Get());
            });
        if (!conflicts) {
            AddTrafficLightGroup(group);
        }
    }
    // Done after the loop, which is still walking the queue. Groups turned green by force leave it
    // here as well.
    std::erase_if(nextTrafficLightGroups, [this](const engine::Ref<TrafficLightGroup>& queued) {
        return !queued || Contains(activeTrafficLightGroups, queued.Get());
    });
    ResetActiveStateOfTrafficGroups();
}

// A collider asks only as it enters, and that request comes to nothing if the group drawn is
// active at the time. This asks again, frame by frame, for whoever is still inside once the light
// is red, and for an empty light that has been red too long.
void TrafficLightHandler::RequestForThoseWaiting(TrafficLight& light) {
    if (light.Passable() || (light.occupants <= 0 && light.redFor < kLongestRed)) {
        return;
    }
    const auto& groups = light.theGroupsIBelongTo;
    const bool asked = std::any_of(groups.begin(), groups.end(), [this](const auto& group) {
        return group && (Contains(activeTrafficLightGroups, group.Get()) ||
                         Contains(nextTrafficLightGroups, group.Get()));
    });
    // If the draw hits a missing group, nothing is queued and the next frame draws again.
    if (!asked && !groups.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(groups.size()));
        if (TrafficLightGroup* group = groups[static_cast<size_t>(r)].Get()) {
            nextTrafficLightGroups.emplace_back(group);
        }
    }
}

// Runs from the light's OnTriggerEnter for any collider, whatever the light's colour. A group
// already active or queued is not added, so it stands in the queue once at most.
void TrafficLightHandler::HandleTrafficLightCollision(engine::Collider&, TrafficLight& light) {
    const auto& groups = light.theGroupsIBelongTo;
    if (groups.empty()) {
        return;
    }
    const int r = engine::Random::Range(0, static_cast<int>(groups.size()));
    TrafficLightGroup* group = groups[static_cast<size_t>(r)].Get();
    if (group == nullptr || Contains(activeTrafficLightGroups, group) ||
        Contains(nextTrafficLightGroups, group)) {
        return;
    }
    nextTrafficLightGroups.emplace_back(group);
}

void TrafficLightHandler::Update() {
    if (!pauseTrafficLightSwitch) {
        if (timeTillTrafficLightsAreSwitched > 0.0f) {
            timeTillTrafficLightsAreSwitched -= engine::Time::deltaTime();
        }
        // With nothing queued the countdown stays run out, so the first request after a quiet
        // spell is served at the next update instead of waiting a full period.
        if (timeTillTrafficLightsAreSwitched <= 0.0f && !nextTrafficLightGroups.empty()) {
            timeTillTrafficLightsAreSwitched = baseTimeTillTrafficLightsAreSwitched;
            ResetTrafficList();
            AddAdditionalTrafficLightgroups();
        }
    }
    if (!allTrafficLights) {
        return;
    }
    // Goes on during a pause, so red times and requests keep building up and are served once
    // switching resumes. redFor is brought up to date first because the request reads it.
    const float dt = engine::Time::deltaTime();
    for (const engine::Ref<TrafficLight>& light : *allTrafficLights) {
        if (light) {
            light->redFor = light->Passable() ? 0.0f : light->redFor + dt;
            RequestForThoseWaiting(*light);
            light->LightUpdate();
        }
    }
}

}  // namespace Traffic
