#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Unlike std::clamp, crossed bounds are not undefined behaviour: values below lo give lo first.
template <typename T>
T ClampBetween(T value, T lo, T hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

}  // namespace

float Mathf::Clamp(float value, float lo, float hi) {
    return ClampBetween(value, lo, hi);
}

int Mathf::Clamp(int value, int lo, int hi) {
    return ClampBetween(value, lo, hi);
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    // This form hits both ends exactly, so a finished tween lands on its target value.
    return a * (1.0f - t) + b * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative inputs.
    if (r >= length || r < 0.0f) {
        r = 0.0f;
    }
    return r;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    float delta = target - current;
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    return current + Sign(delta) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    return current + Sign(delta) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return LerpUnclamped(from, to, t);
}

bool Mathf::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(b - a) <= tolerance;
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace engine
