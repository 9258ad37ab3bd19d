#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "traffic/BehaviourClips.h"
#include "traffic/IAnimateBehaviour.h"
#include "traffic/TrafficClass.h"

namespace engine {
class AnimationClip;
class AnimationPlayer;
}  // namespace engine

namespace Traffic {

// A person on the pedestrian lines who reacts to the bus: walks in panic when it comes close and
// runs away at double speed when it comes closer still. The clips follow the behaviour.
class Pedestrian : public engine::ComponentBase<Pedestrian, TrafficClass>,
                   public IAnimateBehaviour {
public:
    using Clips = BehaviourClips::Clips;

    // How long a panic run goes on before the distance to the bus is looked at again.
    static constexpr float kRunAwaySeconds = 2.0f;

    float dangerDistanceToWalkPanicly = 3.5f;
    float dangerDistanceToRunPanicly = 1.5f;
    float distanceToPlayer = std::numeric_limits<float>::infinity();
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
    float animationTimer = 0.0f;

    void Start() override;
    void Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                    TrafficManager* _theTrafficManager) override;
    void TrafficUpdate() override;
    void SwitchAnimation(Behaviour newBehaviour) override;
    void SwitchAnimation() override;
    void ReachedEnd() override;

    // Measures the distance to the bus and lets the first rule that applies choose.
    void CheckIfAnimationShouldBeSwitched();
    bool CheckIfRunAway();
    bool CheckIfWalkPanicly();
    bool CheckIfSwitchToWalk();
    bool CheckIfSwitchToIdle();

protected:
    // People turn about the vertical only: a node at another height (a kerb, a ramp) must not
    // tilt them.
    glm::vec3 FacingDirection(glm::vec3 towards) const override {
        return {towards.x, 0.0f, towards.z};
    }

private:
    void FindAnimationPlayer();
};

}  // namespace Traffic
