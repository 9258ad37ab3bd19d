#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class AnimationClip;
}

// The clips of the people PeopleFactory builds: idle, walk, sit down and sit, and for the
// pedestrians a panic walk and a run. The legs swing at the hips and the arms at the shoulders
// against them; the body bobs; sitting bends the legs forward, lowers the body and the hips onto
// the seat by kSitDrop and lays the hands on the lap. Every clip keys every limb, so whichever
// follows leaves nothing bent from the one before.
struct PersonClips {
    // The limbs' paths from a figure's root.
    static constexpr const char* kLegs[] = {"Left Leg", "Right Leg"};
    static constexpr const char* kArms[] = {"Body/Left Arm", "Body/Right Arm"};
    // How far sitting lowers the body and the hips, metres.
    static constexpr float kSitDrop = 0.45f;

    std::shared_ptr<engine::AnimationClip> idle, walk, sitDown, sit, walkPanic, run;

    // The set for figures whose left hip stands at `leftHip` (the right one mirrored). The clips
    // place the hips, which stand higher on a taller figure, so there is one set per hip height,
    // made once and shared by every figure of that height.
    static const PersonClips& For(glm::vec3 leftHip);
};
