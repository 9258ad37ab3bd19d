#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Light;
class ViewCuller;
}  // namespace engine

// The point and spot lights the mesh shader uses this frame, packed as its uniform arrays: the
// nearest few to the camera of those whose reach the view can see. The farthest chosen ones fade
// out as they come as near as the nearest one left out, so a light never switches on or off in
// one frame when the choice changes. Chosen without allocating.
class LocalLights {
public:
    // The most the shader takes.
    static constexpr int kMax = 16;
    // Over how many scene units a chosen light fades out as the next one left out comes closer.
    static constexpr float kFadeDistance = 6.0f;

    // Chooses at most `limit` of `lights` (directional ones are the sun's business, not ours).
    void Select(const std::vector<engine::Light*>& lights, const glm::vec3& eye,
                const engine::ViewCuller& view, int limit);

    int count() const { return count_; }
    const engine::Light* light(int i) const { return chosen_[static_cast<size_t>(i)].light; }
    // How much of its light a chosen one gives, 0..1 (see kFadeDistance).
    float weight(int i) const { return weights_[static_cast<size_t>(i)]; }

    // The uniform arrays, count() entries each. Colours are colour x intensity x weight; a cone
    // is (range, cosine of the half angle where the light ends, cosine where it is full, 1 for a
    // spot, 0 for a point light).
    const glm::vec3* positions() const { return positions_.data(); }
    const glm::vec3* colors() const { return colors_.data(); }
    const glm::vec3* directions() const { return directions_.data(); }
    const glm::vec4* cones() const { return cones_.data(); }

private:
    struct Candidate {
        const engine::Light* light = nullptr;
        float distance = 0.0f;
    };

    // Nearest first; one more than the limit, to know how near the first one left out is.
    std::array<Candidate, kMax + 1> chosen_{};
    std::array<float, kMax> weights_{};
    std::array<glm::vec3, kMax> positions_{};
    std::array<glm::vec3, kMax> colors_{};
    std::array<glm::vec3, kMax> directions_{};
    std::array<glm::vec4, kMax> cones_{};
    int count_ = 0;
};
