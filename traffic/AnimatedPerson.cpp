#include "traffic/AnimatedPerson.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "traffic/BehaviourClips.h"

namespace Traffic {

void AnimatedPerson::Awake() {
    idleAnimationLength = static_cast<int>(idleAnimations.size());
    walkAnimationLength = static_cast<int>(walkAnimations.size());
    walkPanicAnimationLength = static_cast<int>(walkPanicAnimations.size());
    runAnimationLength = static_cast<int>(runAnimations.size());
    runPanicAnimationLength = static_cast<int>(runPanicAnimations.size());
    sitDownAnimationLength = static_cast<int>(sitDownAnimations.size());
    sitAnimationLength = static_cast<int>(sitAnimations.size());
    FindPlayer();
}

void AnimatedPerson::FindPlayer() {
    if (!thisAnimation) {
        thisAnimation = gameObject().GetComponent<engine::AnimationPlayer>();
    }
}

void AnimatedPerson::SwitchAnimation(Behaviour newBehaviour) {
    if (newBehaviour != currentBehaviour) {
        currentBehaviour = newBehaviour;
        nextBehaviour = newBehaviour;
        SwitchAnimation();
    }
}

void AnimatedPerson::SwitchAnimation() {
    if (engine::AnimationPlayer* player = thisAnimation.Get()) {
        BehaviourClips::Play(*this, *player);
    }
}

void AnimatedPerson::AnimatedPersonUpdate() {
    FindPlayer();
    engine::AnimationPlayer* player = thisAnimation.Get();
    if (player == nullptr || player->isPlaying()) {
        return;
    }
    if (nextBehaviour != currentBehaviour) {
        currentBehaviour = nextBehaviour;
        SwitchAnimation();
    }
    player->Play();
}

void AnimatedPerson::SitDown(bool firstSitDown) {
    if (alreadySitting) {
        return;
    }
    alreadySitting = true;
    if (mySeat && mySeat->placeToSit) {
        transform().SetParent(mySeat->placeToSit.Get(), false);
    }
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (firstSitDown) {
        SwitchAnimation(Behaviour::SitDown);
        nextBehaviour = Behaviour::Sit;
    } else {
        SwitchAnimation(Behaviour::Sit);
    }
    moving = false;
}

void AnimatedPerson::SetToIdle() {
    SwitchAnimation(Behaviour::Idle);
    moving = false;
}

}  // namespace Traffic
