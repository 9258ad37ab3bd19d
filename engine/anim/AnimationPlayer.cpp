#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// `time` within [0, length) for a looping clip of positive length.
float WrapLoop(float time, float length) {
    float wrapped = std::fmod(time, length);
    if (wrapped < 0.0f) {
        wrapped += length;
    }
    return wrapped;
}

}  // namespace

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : ComponentBase<AnimationPlayer>(other),
      speed(other.speed),
      playAutomatically(other.playAutomatically),
      clips_(other.clips_),
      current_(other.current_),
      time_(other.time_),
      playing_(other.playing_),
      playFrame_(other.playFrame_) {
    ReserveTargets();
}

void AnimationPlayer::ReserveTargets() {
    size_t most = 0;
    for (const auto& clip : clips_) {
        most = std::max(most, clip->tracks().size());
    }
    targets_.reserve(most);
}

void AnimationPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        return;
    }
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            if (current_ == existing) {
                current_ = clip;
            }
            existing = std::move(clip);
            return;
        }
    }
    if (!current_) {
        current_ = clip;
    }
    clips_.push_back(std::move(clip));
    ReserveTargets();
}

AnimationClip* AnimationPlayer::GetClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            return clip.get();
        }
    }
    return nullptr;
}

bool AnimationPlayer::SetClip(std::string_view name) {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            playing_ = false;
            current_ = clip;
            time_ = 0.0f;
            return true;
        }
    }
    Log::Warning("Animation player has no clip '" + std::string(name) + "'", this);
    return false;
}

void AnimationPlayer::Play() {
    if (!current_) {
        Log::Warning("Animation player has no clip to play", this);
        return;
    }
    time_ = speed < 0.0f ? current_->length : 0.0f;
    playing_ = true;
    playFrame_ = Time::frameCount();
    // Children may have been added or renamed since the last play.
    targetsClip_ = nullptr;
    Pose();
}

bool AnimationPlayer::Play(std::string_view name) {
    if (!SetClip(name)) {
        return false;
    }
    Play();
    return true;
}

void AnimationPlayer::Stop() {
    playing_ = false;
}

void AnimationPlayer::SetTime(float seconds) {
    time_ = seconds;
    Pose();
}

void AnimationPlayer::OnEnable() {
    if (playAutomatically && current_) {
        Play();
    }
}

void AnimationPlayer::ResolveTargets() {
    targets_.clear();
    targetsClip_ = current_.get();
    targetsTrackCount_ = current_ ? current_->tracks().size() : 0;
    if (!current_) {
        return;
    }
    for (const AnimationClip::Track& track : current_->tracks()) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (target == nullptr) {
            Log::Warning(
                "Animation '" + current_->name + "' finds no object at '" + track.path + "'", this);
        }
        targets_.emplace_back(target);
    }
}

void AnimationPlayer::Pose() {
    if (!current_) {
        return;
    }
    if (targetsClip_ != current_.get() || targetsTrackCount_ != current_->tracks().size()) {
        ResolveTargets();
    }
    float length = current_->length;
    float local = time_;
    if (current_->wrapMode == AnimationClip::WrapMode::Loop && length > 0.0f) {
        local = WrapLoop(time_, length);
    } else {
        local = std::clamp(time_, 0.0f, std::max(length, 0.0f));
    }
    const auto& tracks = current_->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (Transform* target = targets_[i].Get()) {
            AnimationClip::Apply(tracks[i], local, *target);
        }
    }
}

void AnimationPlayer::LateUpdate() {
    if (!playing_ || !current_) {
        return;
    }
    if (playFrame_ != Time::frameCount()) {
        time_ += Time::deltaTime() * speed;
    }
    ApplyWrapMode();
    Pose();
}

void AnimationPlayer::ApplyWrapMode() {
    const float length = std::max(current_->length, 0.0f);
    switch (current_->wrapMode) {
        case AnimationClip::WrapMode::Loop:
            if (length > 0.0f) {
                // Kept within one length so long loops do not lose float precision.
                time_ = WrapLoop(time_, length);
            }
            break;
        case AnimationClip::WrapMode::Once: {
            // Played backwards, the clip ends at its start.
            const bool ended = speed >= 0.0f ? time_ >= length : time_ <= 0.0f;
            if (ended) {
                time_ = std::clamp(time_, 0.0f, length);
                playing_ = false;
            }
            break;
        }
        case AnimationClip::WrapMode::ClampForever:
            break;
    }
}

}  // namespace engine
