#pragma once

namespace engine {

// Shapes of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
    Default = OutQuad,
};

// The easing curves. Each maps progress t in [0, 1] (clamped) to eased progress, exactly 0 at
// t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
