#include "traffic/AnimatedPerson.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"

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

const AnimatedPerson::Clips& AnimatedPerson::ClipsOf(Behaviour behaviour) const {
    static const Clips none;
    switch (behaviour) {
        case Behaviour::Idle:
            return idleAnimations;
        case Behaviour::Walk:
            return walkAnimations;
        case Behaviour::WalkPanic:
            return walkPanicAnimations;
        case Behaviour::Run:
            return runAnimations;
        case Behaviour::RunPanic:
            return runPanicAnimations;
        case Behaviour::SitDown:
            return sitDownAnimations;
        case Behaviour::Sit:
            return sitAnimations;
        default:
            return none;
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
    engine::AnimationPlayer* player = thisAnimation.Get();
    if (player == nullptr) {
        return;
    }
    // An empty clip list falls back to a related behaviour; every chain ends at NoBehaviour.
    while (true) {
        if (currentBehaviour == Behaviour::NoBehaviour) {
            player->Stop();
            return;
        }
        const Clips& clips = ClipsOf(currentBehaviour);
        if (!clips.empty()) {
            const auto& clip = clips[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(clips.size())))];
            if (player->GetClip(clip->name) == nullptr) {
                player->AddClip(clip);
            }
            player->SetClip(clip->name);
            player->Play();
            return;
        }
        Behaviour fallback = Behaviour::NoBehaviour;
        switch (currentBehaviour) {
            case Behaviour::WalkPanic:
            case Behaviour::Run:
                fallback = Behaviour::Walk;
                break;
            case Behaviour::RunPanic:
                fallback = Behaviour::Run;
                break;
            case Behaviour::SitDown:
                fallback = Behaviour::Sit;
                break;
            case Behaviour::Sit:
                fallback = Behaviour::Idle;
                break;
            default:
                break;
        }
        currentBehaviour = fallback;
        nextBehaviour = fallback;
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
