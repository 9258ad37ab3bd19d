/*
 * Picks the nearest visible point and spot lights in one pass, by insertion into a short sorted
 * array, then packs them into parallel arrays for the shader. The array holds one entry more than
 * the limit, and that extra light's distance sets how far the chosen ones have faded. The pointers
 * kept are the caller's, so light() is good only while those lights live.
 */
#include "app/gl/LocalLights.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Bounds.h"
#include "engine/render/Light.h"
#include "engine/render/ViewCuller.h"

namespace {

// The soft rim of a spot's cone: full light inside this share of its half angle.
constexpr float kSpotInner = 0.75f;

}  // namespace

void LocalLights::Select(const std::vector<engine::Light*>& lights, const glm::vec3& eye,
                         const engine::ViewCuller& view, int limit) {
    limit = std::clamp(limit, 0, kMax);
    count_ = 0;
    if (limit == 0) {
        return;
    }
    int found = 0;
    for (const engine::Light* light : lights) {
        // Written as a negated comparison so that a NaN intensity or range is turned away too.
        if (light->type == engine::LightType::Directional || !(light->intensity > 0.0f) ||
            !(light->range > 0.0f)) {
            continue;
        }
        const glm::vec3 position = light->position();
        engine::Bounds reach;
        reach.center = position;
        // A cube around the sphere of reach, so a light just outside the view may still be chosen.
        reach.extents = glm::vec3(light->range);
        if (!view.Visible(reach)) {
            continue;
        }
        const Candidate candidate{light, glm::distance(position, eye)};
        // Kept sorted, nearest first, one past the limit; ties keep the order of enabling.
        int at = found;
        while (at > 0 && chosen_[static_cast<size_t>(at - 1)].distance > candidate.distance) {
            --at;
        }
        if (at > limit) {
            continue;
        }
        // With a limit of 2 and three entries held, last is 2: the shift overwrites the farthest
        // entry and the array never grows past limit + 1.
        const int last = std::min(found, limit);
        for (int i = last; i > at; --i) {
            chosen_[static_cast<size_t>(i)] = chosen_[static_cast<size_t>(i - 1)];
        }
        chosen_[static_cast<size_t>(at)] = candidate;
        found = std::min(found + 1, limit + 1);
    }
    count_ = std::min(found, limit);
    const bool leftOut = found > limit;
    const float nextDistance = leftOut ? chosen_[static_cast<size_t>(limit)].distance : 0.0f;
    for (int i = 0; i < count_; ++i) {
        const size_t s = static_cast<size_t>(i);
        const engine::Light& light = *chosen_[s].light;
        // If the nearest light left out is 20 away, a chosen one at 17 gets (20 - 17) / 6 = 0.5,
        // and one at 14 or nearer gives its full light.
        weights_[s] =
            leftOut ? std::clamp((nextDistance - chosen_[s].distance) / kFadeDistance, 0.0f, 1.0f)
                    : 1.0f;
        positions_[s] = light.position();
        colors_[s] = glm::vec3(light.color) * light.intensity * weights_[s];
        directions_[s] = light.direction();
        // A spot of 60 degrees has a half angle of 30: its light is full inside 22.5 degrees and
        // ends at 30.
        const float half = glm::radians(std::clamp(light.spotAngle, 0.1f, 179.0f)) * 0.5f;
        const bool spot = light.type == engine::LightType::Spot;
        cones_[s] = {light.range, std::cos(half), std::cos(half * kSpotInner), spot ? 1.0f : 0.0f};
    }
}
