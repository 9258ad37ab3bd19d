#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AnimationClip;
class AudioClip;
}  // namespace engine
class CarController;
class PlayerVariables;

// What the player hears of their own bus: the engine's note rising with speed and swelling with
// the throttle, the doors' hiss when they open or close, a squeal when the brakes bite hard at
// speed, and the horn on H. Every volume goes through the sound-effects setting.
class BusSounds : public engine::ComponentBase<BusSounds> {
public:
    std::shared_ptr<engine::AudioClip> engineClip;  // a seamless loop
    std::shared_ptr<engine::AudioClip> doorOpenClip;
    std::shared_ptr<engine::AudioClip> doorCloseClip;
    std::shared_ptr<engine::AudioClip> brakeClip;
    std::shared_ptr<engine::AudioClip> hornClip;

    float idlePitch = 0.8f;       // the engine's rate at a standstill
    float topSpeedPitch = 2.0f;   // and at the bus's top speed
    float throttlePitch = 0.15f;  // added at full throttle: the note rises under load
    float idleVolume = 0.25f;
    float throttleVolume = 0.35f;  // added at full throttle
    // The brakes squeal when they are pressed at least this far while the bus runs faster than
    // squealSpeed (on the controller's `speed` scale); a gentle stop is quiet.
    float squealBrakeLevel = 0.6f;
    float squealSpeed = 12.0f;

    void Start() override;
    void Update() override;

    // The sources, for tests; empty until Start.
    engine::AudioSource* EngineSource() const { return engine_.Get(); }
    engine::AudioSource* DoorSource() const { return doors_.Get(); }
    engine::AudioSource* BrakeSource() const { return brakes_.Get(); }

private:
    engine::AudioSource* MakeSource(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    void UpdateEngine();
    void UpdateDoors();
    void UpdateBrakes();

    engine::Ref<CarController> car_;
    engine::Ref<PlayerVariables> variables_;
    engine::Ref<engine::AudioSource> engine_;
    engine::Ref<engine::AudioSource> doors_;
    engine::Ref<engine::AudioSource> brakes_;
    engine::Ref<engine::AudioSource> horn_;
    // The door clip last seen playing, so each opening or closing hisses once.
    const engine::AnimationClip* doorClipHeard_ = nullptr;
    bool squealed_ = false;  // until the brakes let go
};
