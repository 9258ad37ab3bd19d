#pragma once

#include <glm/glm.hpp>

// The colours of the screens, and those the built things share.
struct Palette {
    static constexpr glm::vec4 kPanel{0.07f, 0.10f, 0.17f, 0.86f};
    static constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr glm::vec4 kTitle{1.0f, 0.84f, 0.25f, 1.0f};
    static constexpr glm::vec4 kText{0.95f, 0.96f, 1.0f, 1.0f};
    static constexpr glm::vec4 kGo{0.20f, 0.68f, 0.30f, 1.0f};
    static constexpr glm::vec4 kAction{0.98f, 0.68f, 0.12f, 1.0f};
    static constexpr glm::vec4 kNeutral{0.25f, 0.48f, 0.85f, 1.0f};
    static constexpr glm::vec4 kBack{0.80f, 0.26f, 0.22f, 1.0f};
    static constexpr glm::vec4 kQuiet{0.35f, 0.38f, 0.45f, 1.0f};
    // What the traffic's vehicles share: tinted windows and headlamps.
    static constexpr glm::vec4 kVehicleGlass{0.14f, 0.19f, 0.26f, 1.0f};
    static constexpr glm::vec4 kHeadlight{0.98f, 0.96f, 0.85f, 1.0f};
};
