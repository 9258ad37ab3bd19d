#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/PlayerVariables.h"
#include "traffic/BehaviourClips.h"
#include "traffic/IAnimateBehaviour.h"

namespace engine {
class AnimationClip;
class AnimationPlayer;
}  // namespace engine

namespace Traffic {

// A person whose clips follow their behaviour: the passengers and the driver figure.
class AnimatedPerson : public engine::ComponentBase<AnimatedPerson>, public IAnimateBehaviour {
public:
    using Clips = BehaviourClips::Clips;

    std::optional<PlayerVariables::PassengerSeat> mySeat;  // the seat given to this person
    bool moving = false;
    bool alreadySitting = false;
    engine::Ref<engine::AnimationPlayer> thisAnimation;
    Behaviour currentBehaviour = Behaviour::NoBehaviour;
    Behaviour nextBehaviour = Behaviour::Idle;
    Clips idleAnimations;
    Clips walkAnimations;
    Clips walkPanicAnimations;
    Clips runAnimations;
    Clips runPanicAnimations;
    Clips sitDownAnimations;
    Clips sitAnimations;
    int idleAnimationLength = 0;
    int walkAnimationLength = 0;
    int walkPanicAnimationLength = 0;
    int runAnimationLength = 0;
    int runPanicAnimationLength = 0;
    int sitDownAnimationLength = 0;
    int sitAnimationLength = 0;

    const std::optional<PlayerVariables::PassengerSeat>& MySeat() const { return mySeat; }
    void SetMySeat(const PlayerVariables::PassengerSeat& seat) { mySeat = seat; }

    void SwitchAnimation(Behaviour newBehaviour) override;
    void SwitchAnimation() override;
    void Awake() override;
    // Called every frame by the level handler.
    virtual void AnimatedPersonUpdate();

    // Seats the person once: on its seat when it has one, with the sit-down clip first when
    // `firstSitDown`.
    void SitDown(bool firstSitDown);
    void SetToIdle();

private:
    void FindPlayer();
};

}  // namespace Traffic
