#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA colour, components nominally in [0, 1]. Default-constructed it is Clear (all zero).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.r), g(v.g), b(v.b), a(v.a) {}

    constexpr glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a); }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(from, to, t);
    }
    // Lets eased tweens overshoot; t = 1 gives exactly to.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        float s = 1.0f - t;
        return Color(from.r * s + to.r * t, from.g * s + to.g * t, from.b * s + to.b * t,
                     from.a * s + to.a * t);
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Gray;
    static const Color Clear;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
