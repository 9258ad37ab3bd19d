#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {

// Keys closer than this are one key: authored times like 0.1 + 0.2 should not make a second.
constexpr float kSameTime = 1e-6f;

// The segment around `time`: keys i and i + 1 and how far between them (0..1).
struct Segment {
    size_t index;
    float t;
};

Segment Locate(const std::vector<float>& times, float time) {
    if (times.size() < 2 || time <= times.front()) {
        return {0, 0.0f};
    }
    if (time >= times.back()) {
        return {times.size() - 2, 1.0f};
    }
    size_t next =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    size_t index = next - 1;
    float span = times[next] - times[index];
    return {index, span > 0.0f ? (time - times[index]) / span : 1.0f};
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName, float clipLength, WrapMode mode)
    : name(std::move(clipName)), length(clipLength), wrapMode(mode) {}

AnimationClip::Track& AnimationClip::TrackFor(std::string_view path, Property property) {
    for (Track& track : tracks_) {
        if (track.path == path && track.property == property) {
            return track;
        }
    }
    Track track;
    track.path = std::string(path);
    track.property = property;
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

size_t AnimationClip::KeySlot(const Track& track, float time, bool& replace) {
    auto it = std::lower_bound(track.times.begin(), track.times.end(), time - kSameTime);
    replace = it != track.times.end() && *it <= time + kSameTime;
    return static_cast<size_t>(it - track.times.begin());
}

void AnimationClip::AddKey(std::string_view path, Property property, float time,
                           const glm::vec3& value) {
    if (property == Property::LocalRotation) {
        // A rotation given as three numbers is Euler angles: say so instead of guessing.
        Log::Error("Animation clip '" + name + "': rotation keys take a quaternion; use " +
                   "LocalEulerAngles for angles");
        return;
    }
    Track& track = TrackFor(path, property);
    bool replace = false;
    size_t slot = KeySlot(track, time, replace);
    if (replace) {
        track.vectors[slot] = value;
        return;
    }
    track.times.insert(track.times.begin() + static_cast<std::ptrdiff_t>(slot), time);
    track.vectors.insert(track.vectors.begin() + static_cast<std::ptrdiff_t>(slot), value);
}

void AnimationClip::AddKey(std::string_view path, float time, const glm::quat& rotation) {
    Track& track = TrackFor(path, Property::LocalRotation);
    glm::quat q = glm::normalize(rotation);
    bool replace = false;
    size_t slot = KeySlot(track, time, replace);
    if (replace) {
        track.rotations[slot] = q;
        return;
    }
    track.times.insert(track.times.begin() + static_cast<std::ptrdiff_t>(slot), time);
    track.rotations.insert(track.rotations.begin() + static_cast<std::ptrdiff_t>(slot), q);
}

glm::vec3 AnimationClip::SampleVector(const Track& track, float time) {
    if (track.vectors.empty()) {
        return glm::vec3(0.0f);
    }
    if (track.vectors.size() == 1) {
        return track.vectors.front();
    }
    Segment s = Locate(track.times, time);
    return glm::mix(track.vectors[s.index], track.vectors[s.index + 1], s.t);
}

glm::quat AnimationClip::SampleRotation(const Track& track, float time) {
    if (track.rotations.empty()) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (track.rotations.size() == 1) {
        return track.rotations.front();
    }
    Segment s = Locate(track.times, time);
    // glm::slerp takes the short way round, so a door never swings the long way past its stop.
    return glm::normalize(glm::slerp(track.rotations[s.index], track.rotations[s.index + 1], s.t));
}

void AnimationClip::Apply(const Track& track, float time, Transform& target) {
    if (track.times.empty()) {
        return;
    }
    switch (track.property) {
        case Property::LocalPosition:
            target.SetLocalPosition(SampleVector(track, time));
            break;
        case Property::LocalScale:
            target.SetLocalScale(SampleVector(track, time));
            break;
        case Property::LocalEulerAngles:
            // Angles interpolate as numbers, so 0 -> 270 turns three quarters, not a quarter back.
            target.SetLocalEulerAngles(SampleVector(track, time));
            break;
        case Property::LocalRotation:
            target.SetLocalRotation(SampleRotation(track, time));
            break;
    }
}

}  // namespace engine
