#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

// Plays one AnimationClip at a time on this object and its descendants. Advanced in LateUpdate
// by the scaled frame time times `speed`, so poses follow game time and land after every Update.
// Track targets are looked up by path from this object when a clip starts, so a copy made by
// Instantiate animates its own children.
class AnimationPlayer final : public ComponentBase<AnimationPlayer> {
public:
    AnimationPlayer() = default;
    // Copies the clips, the current clip and the play state; targets are looked up afresh.
    AnimationPlayer(const AnimationPlayer& other);

    // Playback rate; negative plays backwards (Play then starts from the end).
    float speed = 1.0f;
    // Plays the current clip when the player is enabled (first when it wakes up).
    bool playAutomatically = false;

    // Adds a clip, replacing one of the same name. The first clip added becomes the current one.
    void AddClip(std::shared_ptr<AnimationClip> clip);
    AnimationClip* GetClip(std::string_view name) const;
    // Chooses the clip Play() plays and stops the one playing; false (and a warning) if unknown.
    bool SetClip(std::string_view name);
    AnimationClip* clip() const { return current_.get(); }

    // Plays the current clip from its start, posing it at once.
    void Play();
    // Switches to the named clip and plays it; false (and a warning) if unknown.
    bool Play(std::string_view name);
    // Stops where it is; the pose stays.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current clip.
    float time() const { return time_; }
    // Jumps to `seconds` and poses the clip there.
    void SetTime(float seconds);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void ResolveTargets();
    // Room for the targets of the clip with the most tracks, so that posing a copy (a pooled
    // walker's first steps) or switching clips allocates nothing.
    void ReserveTargets();
    // Keeps the play time of the advanced clip within what its wrap mode allows; a clip played
    // once stops at its end.
    void ApplyWrapMode();
    void Pose();

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> current_;
    float time_ = 0.0f;
    bool playing_ = false;
    long playFrame_ = -1;  // the frame Play was called in does not advance the clip

    // One target per track of the current clip, looked up from this object.
    std::vector<Ref<Transform>> targets_;
    const AnimationClip* targetsClip_ = nullptr;
    size_t targetsTrackCount_ = 0;
};

}  // namespace engine
