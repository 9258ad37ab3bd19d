/*
 * Start looks up the bus's controller and door state and makes one audio source per kind of sound;
 * Update then polls them each frame. The engine loop keeps running and is only retuned, while
 * doors and brakes remember what they last reacted to, so a lasting state sounds once. A missing
 * clip or component silences just its own sound.
 */
#include "level/BusSounds.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "level/CarController.h"
#include "level/PlayerVariables.h"

using Sound = AudioManager::TypeOfSound;

// Returns null without a clip, which is why each user tests its source first.
engine::AudioSource* BusSounds::MakeSource(const std::shared_ptr<engine::AudioClip>& clip,
                                           bool loop) {
    if (!clip) {
        return nullptr;
    }
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->loop = loop;
    return source;
}

void BusSounds::Start() {
    car_ = GetComponent<CarController>();
    variables_ = GetComponent<PlayerVariables>();
    engine_ = MakeSource(engineClip, true);
    // Either clip is enough to create the shared source; UpdateDoors puts in the right one before
    // playing.
    doors_ = MakeSource(doorOpenClip ? doorOpenClip : doorCloseClip, false);
    brakes_ = MakeSource(brakeClip, false);
    horn_ = MakeSource(hornClip, false);
    if (engine_) {
        AudioManager::Instance()->PlaySound(engine_.Get(), Sound::SoundEffect, idlePitch,
                                            idleVolume);
    }
}

void BusSounds::Update() {
    UpdateEngine();
    UpdateDoors();
    UpdateBrakes();
    if (horn_ && engine::Input::GetKeyDown(engine::Key::H)) {
        AudioManager::Instance()->PlaySound(horn_.Get(), Sound::SoundEffect, 1.0f, 0.8f);
    }
}

void BusSounds::UpdateEngine() {
    if (!engine_ || !car_) {
        return;
    }
    // `speed` is three times metres per second, as is the top speed's scale on the dashboard.
    const float share = std::clamp(car_->speed / std::max(car_->topSpeed * 3.0f, 1.0f), 0.0f, 1.0f);
    const float throttle = std::clamp(car_->throttleLevel(), 0.0f, 1.0f);
    // With the default settings, half the top speed and full throttle give pitch 0.8 + 1.2 * 0.5 +
    // 0.15 = 1.55 and volume 0.6.
    const float pitch = idlePitch + (topSpeedPitch - idlePitch) * share + throttlePitch * throttle;
    const float volume = idleVolume + throttleVolume * throttle;
    // Applied every frame, so a change of the setting is heard at once.
    AudioManager::Instance()->SwitchVolumeAndPitch(engine_.Get(), Sound::SoundEffect, pitch,
                                                   volume);
    if (!engine_->isPlaying()) {
        engine_->Play();
    }
}

void BusSounds::UpdateDoors() {
    engine::AnimationPlayer* doors = variables_ ? variables_->DoorAnimation() : nullptr;
    if (doors == nullptr || !doors_) {
        return;
    }
    const engine::AnimationClip* playing = doors->isPlaying() ? doors->clip() : nullptr;
    // Storing null once the doors rest lets the same clip be heard next time. Going straight from
    // opening to closing changes the pointer, so that hisses too.
    if (playing == nullptr || playing == doorClipHeard_) {
        doorClipHeard_ = playing;
        return;
    }
    doorClipHeard_ = playing;
    const bool opening = playing == variables_->openAnimation.get();
    const std::shared_ptr<engine::AudioClip>& clip = opening ? doorOpenClip : doorCloseClip;
    if (clip) {
        doors_->clip = clip;
        AudioManager::Instance()->PlaySound(doors_.Get(), Sound::SoundEffect, 1.0f, 0.7f);
    }
}

void BusSounds::UpdateBrakes() {
    if (!brakes_ || !car_) {
        return;
    }
    // The level averages all wheels and the rear ones get half the pedal: with two steered wheels
    // of four, a full pedal reads 0.75, so 0.6 takes about 0.8 of the pedal.
    const bool hard = car_->brakeLevel() >= squealBrakeLevel;
    if (!hard) {
        squealed_ = false;
        return;
    }
    // The flag is set only by an actual squeal.
    if (!squealed_ && car_->speed >= squealSpeed) {
        squealed_ = true;
        AudioManager::Instance()->PlaySound(brakes_.Get(), Sound::SoundEffect, 1.0f, 0.6f);
    }
}
