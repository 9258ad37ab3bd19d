/*
 * Checks the light-space box that ShadowFrustum fits around the near part of a camera's view. The
 * expected geometry is worked out independently: Corners rebuilds the view's corners from its
 * angles, and Clip carries world points through the fitted matrix. With these the tests check that
 * the box covers the view, that it moves in whole texels, and how far it extends along the sun's
 * direction.
 */
#include "app/gl/ShadowFrustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// The direction in which the sunlight travels, so it points downwards; subtracting it from a point
// goes towards the sun.
const glm::vec3 kSun = glm::normalize(glm::vec3(-0.37f, -0.77f, 0.53f));

// The eight corners of the view's near part.
std::vector<glm::vec3> Corners(const ShadowFrustum::View& view) {
    // The basis is built from the world's up axis, so forward must not be exactly vertical: the
    // cross product would be zero and could not be normalized. The steepest case below still leans
    // a little.
    const glm::vec3 forward = glm::normalize(view.forward);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    // The field of view is the full vertical angle in radians, so this is the half height per unit
    // of depth. At 60 degrees and depth 60 the half height is about 34.6, and the half width at
    // 16:9 about 61.6.
    const float tanHalf = std::tan(view.fieldOfView * 0.5f);
    std::vector<glm::vec3> corners;
    for (const float depth : {view.nearDistance, view.farDistance}) {
        for (const float x : {-1.0f, 1.0f}) {
            for (const float y : {-1.0f, 1.0f}) {
                corners.push_back(view.position + forward * depth +
                                  right * (x * depth * tanHalf * view.aspect) +
                                  up * (y * depth * tanHalf));
            }
        }
    }
    return corners;
}

// Points inside the box come out between -1 and 1 on each axis, z included, as OpenGL clips them.
glm::vec3 Clip(const ShadowFrustum& frustum, glm::vec3 world) {
    const glm::vec4 clip = frustum.viewProjection * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

}  // namespace

TEST(ShadowFrustum, HoldsTheWholeNearPartOfTheViewWhateverItsShape) {
    struct Case {
        float fovDegrees, aspect, nearDistance, farDistance;
        glm::vec3 forward;
    };
    // In the wide case the far corners lie about 70.7 from the middle of the far plane, more than
    // the plane's own depth of 60, so the near corners have no say in the size.
    const Case cases[] = {
        {60, 16.0f / 9.0f, 0.3f, 60, {0, -0.3f, 1}},  // wide: the far corners decide
        {20, 1.0f, 0.3f, 60, {1, 0, 0}},              // narrow: centred between the planes
        {90, 0.5f, 5.0f, 30, {0.2f, -0.9f, 0.1f}},    // steeply down
    };
    for (const Case& c : cases) {
        ShadowFrustum::View view;
        view.position = {120, 4, -80};
        view.forward = c.forward;
        view.fieldOfView = glm::radians(c.fovDegrees);
        view.aspect = c.aspect;
        view.nearDistance = c.nearDistance;
        view.farDistance = c.farDistance;
        // xyz is the centre and w the radius. It is asked for separately from Fit so that the
        // sphere and the matrix are each checked against the same corners.
        const glm::vec4 sphere = ShadowFrustum::BoundingSphere(view);
        const ShadowFrustum frustum = ShadowFrustum::Fit(view, kSun, 1024, 100.0f);
        float farthest = 0.0f;
        for (const glm::vec3 corner : Corners(view)) {
            farthest = std::max(farthest, glm::distance(corner, glm::vec3(sphere)));
            const glm::vec3 clip = Clip(frustum, corner);
            EXPECT_LE(glm::abs(clip.x), 1.0f) << c.fovDegrees;
            EXPECT_LE(glm::abs(clip.y), 1.0f) << c.fovDegrees;
            EXPECT_LE(glm::abs(clip.z), 1.0f) << c.fovDegrees;
        }
        EXPECT_LE(farthest, sphere.w + 1e-3f) << c.fovDegrees;
        // The smallest such sphere touches the farthest corner.
        EXPECT_NEAR(farthest, sphere.w, 1e-2f) << c.fovDegrees;
    }
}

// A shadow map that slid by part of a texel would sample its casters differently in each frame,
// and the shadow edges would crawl.
TEST(ShadowFrustum, MovesInWholeTexelsAndKeepsItsSizeAsTheCameraMovesAndTurns) {
    constexpr int kSize = 2048;
    ShadowFrustum::View view;
    view.position = {10, 3, 20};
    view.fieldOfView = glm::radians(60.0f);
    view.aspect = 16.0f / 9.0f;
    const ShadowFrustum first = ShadowFrustum::Fit(view, kSun, kSize, 150.0f);
    // Where a point on the ground falls in texels, and its offset within its texel.
    const glm::vec3 ground(12, 0, 40);
    // Clip space runs from -1 to 1, so halving and adding a half gives 0 to 1, and the map size
    // turns that into texels: clip x = 0 falls at texel 1024.
    const auto texel = [&](const ShadowFrustum& f) {
        const glm::vec3 clip = Clip(f, ground);
        return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kSize);
    };
    const glm::vec2 start = texel(first);
    const struct {
        glm::vec3 offset;
        glm::vec3 forward;
    } moves[] = {{{0.013f, 0, 0.027f}, {0, 0, 1}},
                 {{1.37f, 0.2f, -3.1f}, {0, 0, 1}},
                 {{-0.5f, 0, 4.0f}, {0.6f, -0.1f, 0.8f}},
                 {{0, 0, 0}, {-1, -0.2f, 0.1f}}};
    // The moves are a tiny step, a long one, a step with a turn, and a turn on the spot. Each is
    // compared with the first fit, not with the move before it.
    for (const auto& move : moves) {
        ShadowFrustum::View moved = view;
        moved.position += move.offset;
        moved.forward = move.forward;
        const ShadowFrustum frustum = ShadowFrustum::Fit(moved, kSun, kSize, 150.0f);
        // The size may depend on the view's shape but not on where it stands or looks. Were it to
        // change, the texel grids would no longer line up and whole shifts would mean nothing.
        EXPECT_FLOAT_EQ(frustum.texelSize, first.texelSize);
        // Any whole number of texels is a valid shift; only the distance to the nearest one is
        // limited.
        const glm::vec2 shift = texel(frustum) - start;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << move.offset.x;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << move.offset.x;
    }
}

TEST(ShadowFrustum, ReachesTowardsTheSunForCastersOutsideTheView) {
    ShadowFrustum::View view;
    view.farDistance = 40.0f;
    const glm::vec4 sphere = ShadowFrustum::BoundingSphere(view);
    // The last argument is how far the box reaches beyond the sphere towards the sun. The probes
    // at 95 and 105 lie on either side of that 100, with a margin larger than the rounding of the
    // radius.
    const ShadowFrustum frustum = ShadowFrustum::Fit(view, kSun, 512, 100.0f);
    const glm::vec3 centre(sphere);
    // A texel's worth of slack for the snapping.
    const float radius = std::ceil(sphere.w);
    EXPECT_LE(std::abs(Clip(frustum, centre - kSun * (radius + 95.0f)).z), 1.0f);
    EXPECT_GT(std::abs(Clip(frustum, centre - kSun * (radius + 105.0f)).z), 1.0f);
    // Nothing is kept beyond the view away from the sun.
    EXPECT_GT(std::abs(Clip(frustum, centre + kSun * (radius + 5.0f)).z), 1.0f);
}
