#include "traffic/Pedestrian.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/math/Vectors.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "traffic/BehaviourClips.h"
#include "traffic/TrafficManager.h"

namespace Traffic {

void Pedestrian::Start() {
    idleAnimationLength = static_cast<int>(idleAnimations.size());
    walkAnimationLength = static_cast<int>(walkAnimations.size());
    walkPanicAnimationLength = static_cast<int>(walkPanicAnimations.size());
    runAnimationLength = static_cast<int>(runAnimations.size());
    runPanicAnimationLength = static_cast<int>(runPanicAnimations.size());
    sitDownAnimationLength = static_cast<int>(sitDownAnimations.size());
    sitAnimationLength = static_cast<int>(sitAnimations.size());
    FindAnimationPlayer();
}

void Pedestrian::FindAnimationPlayer() {
    if (!thisAnimation) {
        thisAnimation = gameObject().GetComponent<engine::AnimationPlayer>();
    }
}

void Pedestrian::Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                            TrafficManager* _theTrafficManager) {
    // Set first, so even the first line is one for pedestrians.
    car = false;
    pedestrian = true;
    train = false;
    TrafficClass::Initialize(_startWayPoint, _playerCar, _theTrafficManager);
}

void Pedestrian::TrafficUpdate() {
    if (move) {
        Move();
    }
    FindAnimationPlayer();
    if (engine::AnimationPlayer* player = thisAnimation.Get(); player && !player->isPlaying()) {
        if (animationTimer <= 0.0f && nextBehaviour != currentBehaviour) {
            currentBehaviour = nextBehaviour;
            SwitchAnimation();
        }
        // A clip that has ended starts over.
        player->Play();
    }
    if (animationTimer > 0.0f) {
        animationTimer -= engine::Time::deltaTime();
    } else {
        CheckIfAnimationShouldBeSwitched();
    }
}

void Pedestrian::CheckIfAnimationShouldBeSwitched() {
    const engine::Transform* bus = playerCar.Get();
    distanceToPlayer = bus != nullptr
                           ? engine::Vectors::Distance(transform().position(), bus->position())
                           : std::numeric_limits<float>::infinity();
    if (CheckIfRunAway()) {
        SwitchAnimation(Behaviour::RunPanic);
        animationTimer = kRunAwaySeconds;
        movementSpeed = 2.0f * baseMovementSpeed;
    } else if (CheckIfWalkPanicly()) {
        SwitchAnimation(Behaviour::WalkPanic);
        movementSpeed = baseMovementSpeed;
    } else if (CheckIfSwitchToWalk()) {
        SwitchAnimation(Behaviour::Walk);
        movementSpeed = baseMovementSpeed;
    } else if (CheckIfSwitchToIdle()) {
        SwitchAnimation(Behaviour::Idle);
    }
}

bool Pedestrian::CheckIfRunAway() {
    return move && distanceToPlayer <= dangerDistanceToRunPanicly;
}

bool Pedestrian::CheckIfWalkPanicly() {
    return move && distanceToPlayer <= dangerDistanceToWalkPanicly;
}

bool Pedestrian::CheckIfSwitchToWalk() {
    return move;
}

bool Pedestrian::CheckIfSwitchToIdle() {
    return currentBehaviour != Behaviour::Idle && !move;
}

void Pedestrian::SwitchAnimation(Behaviour newBehaviour) {
    if (newBehaviour != currentBehaviour) {
        currentBehaviour = newBehaviour;
        nextBehaviour = newBehaviour;
        SwitchAnimation();
    }
}

void Pedestrian::SwitchAnimation() {
    if (engine::AnimationPlayer* player = thisAnimation.Get()) {
        BehaviourClips::Play(*this, *player);
    }
}

void Pedestrian::ReachedEnd() {
    reachedEnd = true;
    if (TrafficManager* manager = theTrafficManager.Get()) {
        manager->RemoveTraffic(this, nullptr);
    }
}

}  // namespace Traffic
