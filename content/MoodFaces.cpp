#include "content/MoodFaces.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace {

struct Mood {
    const char* name;
    glm::vec3 color;
    float bend;     // how far the mouth's corners rise above its middle (negative: a frown)
    bool scowling;  // slanted brows
};

// Colours run from green through yellow to red, so the band reads at a glance even when small.
const Mood kMoods[] = {
    {"happy", {0.30f, 0.82f, 0.32f}, 8.0f, false},
    {"content", {0.68f, 0.86f, 0.25f}, 4.0f, false},
    {"neutral", {0.98f, 0.84f, 0.22f}, 0.0f, false},
    {"unhappy", {0.98f, 0.55f, 0.16f}, -4.5f, false},
    {"angry", {0.90f, 0.24f, 0.20f}, -7.0f, true},
};

constexpr int kSize = 64;
constexpr float kRadius = 29.0f;
constexpr float kOutline = 3.0f;

// How much of a pixel a shape covers when the pixel's centre is `inside` pixels within its edge.
float Coverage(float inside) {
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// The dark strokes of the face (eyes, mouth, brows) at point `p` from the centre.
float Features(const Mood& mood, glm::vec2 p) {
    float ink = 0.0f;
    for (const float side : {-1.0f, 1.0f}) {
        ink = std::max(ink, Coverage(4.2f - glm::length(p - glm::vec2(side * 10.0f, 7.0f))));
        if (mood.scowling) {
            const float d = SegmentDistance(p, {side * 16.0f, 16.0f}, {side * 5.0f, 12.0f});
            ink = std::max(ink, Coverage(1.8f - d));
        }
    }
    // The mouth: a parabola whose corners sit `bend` above (or below) its middle.
    const float halfWidth = 14.0f;
    const float u = std::clamp(p.x / halfWidth, -1.0f, 1.0f);
    const float middle = -11.0f - mood.bend * 0.5f;
    const float y = middle + mood.bend * u * u;
    const float slope = 2.0f * mood.bend * u / halfWidth;
    const glm::vec2 nearest(u * halfWidth, y);
    // Past the corners the distance is to the end point, which rounds the stroke's ends.
    const float d = std::abs(p.x) <= halfWidth ? std::abs(p.y - y) / std::sqrt(1.0f + slope * slope)
                                               : glm::length(p - nearest);
    return std::max(ink, Coverage(2.2f - d));
}

}  // namespace

const std::vector<std::string>& MoodFaces::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Mood& mood : kMoods) {
            list.emplace_back(mood.name);
        }
        return list;
    }();
    return names;
}

std::shared_ptr<engine::Texture> MoodFaces::Draw(std::string_view name) {
    const auto mood = std::find_if(std::begin(kMoods), std::end(kMoods),
                                   [name](const Mood& m) { return name == m.name; });
    if (mood == std::end(kMoods)) {
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(kSize, kSize, engine::Texture::Format::RGBA8,
                                                     glm::vec4(0.0f));
    texture->name = "Mood " + std::string(name);
    texture->wrapMode = engine::Texture::WrapMode::Clamp;
    const glm::vec3 ink = mood->color * 0.3f;
    const glm::vec2 centre(kSize * 0.5f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p = glm::vec2(x, y) + 0.5f - centre;  // y up, like the texture
            const float fromEdge = kRadius - glm::length(p);
            const float face = Coverage(fromEdge);
            if (face <= 0.0f) {
                continue;
            }
            const float dark = std::max(Features(*mood, p), Coverage(kOutline - fromEdge));
            texture->SetPixel(x, y, glm::vec4(glm::mix(mood->color, ink, dark), face));
        }
    }
    texture->Apply();
    return texture;
}
