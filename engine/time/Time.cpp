#include "engine/time/Time.h"

#include "engine/log/Log.h"

namespace engine {

void Time::SetFixedDeltaTime(float step) {
    if (!(step > 0.0f)) {
        Log::Error("The fixed time step must be positive");
        return;
    }
    fixedDeltaTime_ = step;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    fixedAccumulator_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
