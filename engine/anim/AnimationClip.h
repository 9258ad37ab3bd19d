#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// Keyframed poses over time: each track drives one property of one object, named by its path
// from the animated object ("" for the object itself, "Door/Left" for a grandchild). Values are
// interpolated linearly between keys (rotations by slerp) and held before the first and after the
// last key. Clips are plain data, shared by every player that uses them.
class AnimationClip {
public:
    enum class WrapMode {
        Once,          // plays to the end, holds the last pose and stops
        Loop,          // starts over at the end
        ClampForever,  // holds the last pose and keeps playing until stopped
    };
    enum class Property { LocalPosition, LocalRotation, LocalScale, LocalEulerAngles };

    struct Track {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<float> times;          // ascending
        std::vector<glm::vec3> vectors;    // position, scale or Euler degrees, one per time
        std::vector<glm::quat> rotations;  // LocalRotation, one per time
    };

    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    std::string name;
    float length;  // seconds
    WrapMode wrapMode;

    // Adds a key for a position, scale or Euler track (a key at an existing time replaces it).
    void AddKey(std::string_view path, Property property, float time, const glm::vec3& value);
    // Adds a key for the rotation track of `path`.
    void AddKey(std::string_view path, float time, const glm::quat& rotation);

    const std::vector<Track>& tracks() const { return tracks_; }

    // The value of a vector track / rotation track at `time` (seconds into the clip).
    static glm::vec3 SampleVector(const Track& track, float time);
    static glm::quat SampleRotation(const Track& track, float time);
    // Sets the track's property on `target` to its value at `time`.
    static void Apply(const Track& track, float time, Transform& target);

private:
    Track& TrackFor(std::string_view path, Property property);
    // Index at which a key for `time` goes; sets `replace` when one already sits there.
    static size_t KeySlot(const Track& track, float time, bool& replace);

    std::vector<Track> tracks_;
};

}  // namespace engine
