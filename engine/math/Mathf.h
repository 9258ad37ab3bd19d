#pragma once

#include <limits>

namespace engine {

// Scalar helpers used by game code. Angles are in degrees, as everywhere in the public API.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float lo, float hi);
    static int Clamp(int value, int lo, int hi);
    static float Clamp01(float value);

    // t is clamped to [0, 1]; t = 0 gives exactly a and t = 1 exactly b.
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);

    // Wraps t into [0, length); a length of 0 or less gives 0.
    static float Repeat(float t, float length);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Interpolates along the shorter arc; the result is not wrapped, so 350 -> 10 passes 360.
    static float LerpAngle(float a, float b, float t);

    // Steps current towards target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta);
    // As MoveTowards, along the shorter arc; returns target once within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Interpolates from -> to with a curve that eases in and out (t clamped).
    static float SmoothStep(float from, float to, float t);

    // True when a and b differ by no more than float rounding would explain.
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
};

}  // namespace engine
