#include "traffic/TrafficCar.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vectors.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "traffic/BezierPoint.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficManager.h"
#include "traffic/WayPoint.h"

namespace Traffic {

void TrafficCar::Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                            TrafficManager* _theTrafficManager) {
    // Read before the shared initialisation clears the flag.
    if (firstInitialize) {
        baseSpeedIncreasePerSecond = speedIncreasePerSecond;
    } else {
        speedIncreasePerSecond = baseSpeedIncreasePerSecond;
    }
    TrafficClass::Initialize(_startWayPoint, _playerCar, _theTrafficManager);
    // Set only now, so a brand-new car takes its first line unfiltered; a reused one keeps the
    // flags from its last journey.
    train = false;
    car = true;
    pedestrian = false;
    stoppingForLight = false;
    blockedBy = nullptr;
    targetSpeed = movementSpeed;
    currentStoppingForTrafficLight = nullptr;
    currentTrafficLights.clear();
    timeTillNextRayCast = baseTimetillNextRaycast;
    myRigidBody = gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = myRigidBody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
    }
}

void TrafficCar::TrafficUpdate() {
    if (timeTillNextRayCast > 0.0f) {
        timeTillNextRayCast -= engine::Time::deltaTime();
        if (timeTillNextRayCast <= 0.0f) {
            timeTillNextRayCast = baseTimetillNextRaycast;
            CheckForObstacles();
        }
    }
    UpdateTrafficLights();
    // The speed follows the lights even while an obstacle holds the car.
    UpdateSpeed();
    if (move) {
        Move();
    }
}

void TrafficCar::UpdateTrafficLights() {
    TrafficLight* red = nullptr;
    for (const engine::Ref<TrafficLight>& light : currentTrafficLights) {
        if (light && !light->Passable()) {
            red = light.Get();
            break;
        }
    }
    currentStoppingForTrafficLight = red;
    if (red != nullptr) {
        if (stoppingForLight) {
            return;  // the rate chosen on arrival stays, even for another red light
        }
        stoppingForLight = true;
        targetSpeed = 0.0f;
        if (const engine::Transform* border = red->Border()) {
            const float d = engine::Vectors::Distance(transform().position(), border->position());
            // Comes to 2 d. A car standing still (0 / 0) or on the border itself (no distance to
            // brake over) keeps its rate instead.
            if (movementSpeed > 0.0f && d > 0.0f) {
                speedIncreasePerSecond = movementSpeed / (movementSpeed * 0.5f / d);
            }
        }
    } else if (stoppingForLight) {
        stoppingForLight = false;
        currentStoppingForTrafficLight = nullptr;
        targetSpeed = baseMovementSpeed;
        speedIncreasePerSecond = baseSpeedIncreasePerSecond;
    }
}

void TrafficCar::UpdateSpeed() {
    const float change = speedIncreasePerSecond * engine::Time::deltaTime();
    if (movementSpeed > targetSpeed) {
        movementSpeed = std::max(movementSpeed - change, targetSpeed);
    } else if (movementSpeed < targetSpeed) {
        movementSpeed = std::min(movementSpeed + change, targetSpeed);
    }
}

bool TrafficCar::WaitsFor(const TrafficCar& from, const TrafficCar& car) {
    // A ring of waiting cars is short; a queue behind a red light ends at its first car.
    constexpr int kLongestRing = 8;
    const TrafficCar* next = &from;
    for (int step = 0; step < kLongestRing && next != nullptr; ++step) {
        if (next == &car) {
            return true;
        }
        next = next->blockedBy.Get();
    }
    return false;
}

bool TrafficCar::Sight::Look(glm::vec3 to, engine::RaycastHit& seen) {
    const glm::vec3 leg = to - from;
    const float length = glm::length(leg);
    if (reach <= 0.0f || length < 1e-3f) {
        return false;
    }
    heading = leg / length;
    const float step = std::min(length, reach);
    const bool hit = engine::Physics::Raycast(from + glm::vec3(0.0f, 1.0f, 0.0f), heading, step,
                                              kObstacleLayerMask, seen);
    reach -= step;
    from = to;
    return hit;
}

bool TrafficCar::Sight::LookOn(engine::RaycastHit& seen) const {
    return reach > 0.0f && engine::Physics::Raycast(from + glm::vec3(0.0f, 1.0f, 0.0f), heading,
                                                    reach, kObstacleLayerMask, seen);
}

bool TrafficCar::LookAhead(engine::RaycastHit& seen) const {
    // A car standing still looks no distance ahead and so sees nothing.
    if (movementSpeed <= 0.0f) {
        return false;
    }
    // A second's travel, counted from the car's nose rather than its middle, and a little more:
    // measured from the middle, whatever stood less than a nose's length beyond that reach went
    // unseen and was run into before the next check (the bus waiting at a red light, every few
    // cars); from the nose exactly, it was touched when the check came a frame late.
    float nose = 0.0f;
    if (const auto* shell = gameObject().GetComponent<engine::BoxCollider>()) {
        nose = std::max(0.0f, shell->size.z / 2.0f + shell->center.z);
    }
    // Along the line the car is about to drive rather than straight on: on a turn a straight look
    // ran into the next lane and across the junction, and the car stood for whatever waited there
    // (the bus at its stop line, a car in the other lane), often for ever.
    Sight sight{transform().position(), transform().forward(), movementSpeed + nose + kStandOff};
    if (sight.Look(targetPosition, seen)) {
        return true;
    }
    const WayPointManager::Line* line = CurrentLine();
    if (line != nullptr && targetBezier) {
        for (size_t i = static_cast<size_t>(std::max(0, bezierIndex + 1));
             i < line->bPoints.size() && sight.reach > 0.0f; ++i) {
            if (const BezierPoint* point = line->bPoints[i].Get();
                point && sight.Look(point->myPosition, seen)) {
                return true;
            }
        }
        if (const WayPoint* end = line->End.Get();
            end && sight.Look(end->transform().position(), seen)) {
            return true;
        }
    }
    // Beyond the line's end, along every line the car may take from there: straight on from a
    // stop line it looked across the junction and missed what had just turned out of it ahead,
    // and ran into the back of it (the bus, slow out of a corner).
    bool branched = false;
    if (const WayPoint* end = targetWayPoint.Get(); end != nullptr && sight.reach > 0.0f) {
        for (const WayPointManager::Line& next : end->Lines) {
            if (!Usable(next)) {
                continue;
            }
            branched = true;
            Sight branch = sight;
            for (const engine::Ref<BezierPoint>& point : next.bPoints) {
                if (point && branch.Look(point->myPosition, seen)) {
                    return true;
                }
            }
            if (branch.Look(next.End->transform().position(), seen) || branch.LookOn(seen)) {
                return true;
            }
        }
    }
    // At a line's end that leads nowhere, straight on.
    return !branched && sight.LookOn(seen);
}

bool TrafficCar::CheckForObstacles() {
    engine::RaycastHit seen;
    bool hit = LookAhead(seen);
    TrafficCar* other = hit && seen.collider != nullptr
                            ? seen.collider->gameObject().GetComponentInParent<TrafficCar>()
                            : nullptr;
    // Cars that stand in each other's way in a ring (half across a junction when its lights
    // changed) would wait for each other for ever: the one that finds the ring squeezes past.
    if (other != nullptr && WaitsFor(*other, *this)) {
        hit = false;
        other = nullptr;
    }
    blockedBy = other;
    if (hit) {
        if (!stoppingForLight && hornSound) {
            if (engine::Random::Value() <= chanceOfHornSound) {
                SoundHorn();
            }
        }
        move = false;
        return true;
    }
    if (!move) {
        RecalculateTrajectory();
        move = true;
    }
    return false;
}

void TrafficCar::SoundHorn() {
    if (!myAudioSource) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = hornSound;
        // Heard from the car, louder as the bus comes close.
        source->spatial = true;
        source->minDistance = 8.0f;
        source->maxDistance = 150.0f;
        myAudioSource = source;
    }
    const float pitch = engine::Random::Range(0.95f, 1.05f);
    AudioManager::Instance()->PlaySound(myAudioSource.Get(), AudioManager::TypeOfSound::SoundEffect,
                                        pitch, 1.0f);
}

void TrafficCar::EnteredTrafficLight(TrafficLight* light) {
    if (light == nullptr) {
        return;
    }
    const bool listed =
        std::any_of(currentTrafficLights.begin(), currentTrafficLights.end(),
                    [light](const engine::Ref<TrafficLight>& mine) { return mine.Get() == light; });
    if (!listed) {
        currentTrafficLights.emplace_back(light);
    }
}

void TrafficCar::LeftTrafficLight(TrafficLight* light) {
    std::erase_if(currentTrafficLights,
                  [light](const engine::Ref<TrafficLight>& mine) { return mine.Get() == light; });
}

void TrafficCar::PrepareForPool() {
    // A car is seldom inside more than a couple of light volumes at once.
    constexpr size_t kUsualLights = 4;
    currentTrafficLights.reserve(kUsualLights);
}

void TrafficCar::ReachedEnd() {
    reachedEnd = true;
    if (TrafficManager* manager = theTrafficManager.Get()) {
        manager->RemoveTraffic(this, nullptr);
    }
}

void TrafficCar::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider != nullptr && collision.collider->gameObject().CompareTag("Player")) {
        move = false;
        timeTillNextRayCast = kWreckedCheckDelay;
    }
}

}  // namespace Traffic
