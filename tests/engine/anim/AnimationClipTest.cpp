#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/log/Log.h"

using namespace engine;
using Property = AnimationClip::Property;

namespace {
float YawDegrees(const glm::quat& q) {
    // Signed angle about +Y of a rotation about +Y.
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
}
}  // namespace

TEST(AnimationClip, KeysStaySortedAndSamplesHoldOutsideThem) {
    AnimationClip clip("slide", 2.0f);
    clip.AddKey("", Property::LocalPosition, 1.5f, {0, 0, 3});
    clip.AddKey("", Property::LocalPosition, 0.5f, {0, 0, 1});
    clip.AddKey("", Property::LocalPosition, 1.0f, {0, 0, 9});
    clip.AddKey("", Property::LocalPosition, 1.0f, {0, 0, 2});  // replaces the key at 1.0
    ASSERT_EQ(clip.tracks().size(), 1u);
    const auto& track = clip.tracks()[0];
    EXPECT_EQ(track.times, (std::vector<float>{0.5f, 1.0f, 1.5f}));

    struct Case {
        float time;
        float z;
    } cases[] = {{0.0f, 1.0f},  {0.5f, 1.0f}, {0.75f, 1.5f}, {1.0f, 2.0f},
                 {1.25f, 2.5f}, {1.5f, 3.0f}, {2.0f, 3.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AnimationClip::SampleVector(track, c.time).z, c.z) << "at " << c.time;
    }
}

TEST(AnimationClip, RotationsSlerpTheShortWayRound) {
    AnimationClip clip("turn", 1.0f);
    auto yaw = [](float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    };
    clip.AddKey("", 0.0f, yaw(0.0f));
    clip.AddKey("", 1.0f, yaw(90.0f));
    clip.AddKey("Other", 0.0f, yaw(0.0f));
    clip.AddKey("Other", 1.0f, yaw(350.0f));  // the same as -10: a small turn back
    ASSERT_EQ(clip.tracks().size(), 2u);
    EXPECT_NEAR(YawDegrees(AnimationClip::SampleRotation(clip.tracks()[0], 0.5f)), 45.0f, 1e-3f);
    glm::quat half = AnimationClip::SampleRotation(clip.tracks()[1], 0.5f);
    EXPECT_NEAR(glm::angle(glm::inverse(yaw(-5.0f)) * half), 0.0f, 1e-3f);
}

TEST(AnimationClip, SingleKeyIsConstantAndRotationGivenAsVectorIsRefused) {
    AnimationClip clip("still", 1.0f);
    clip.AddKey("", Property::LocalScale, 0.3f, {2, 2, 2});
    LogCapture log;
    clip.AddKey("", Property::LocalRotation, 0.0f, {0, 90, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ASSERT_EQ(clip.tracks().size(), 1u);
    EXPECT_EQ(AnimationClip::SampleVector(clip.tracks()[0], 0.9f), glm::vec3(2.0f));
}
