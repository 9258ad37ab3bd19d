#include "engine/time/HookProfiler.h"

#include <chrono>
#include <utility>

#include "engine/object/Component.h"

namespace engine {

void HookProfiler::Start(Filter filter) {
    filter_ = std::move(filter);
    ++generation_;
    seconds_ = 0.0;
    active_ = true;
}

void HookProfiler::Stop() {
    active_ = false;
    filter_ = nullptr;
    seconds_ = 0.0;
}

double HookProfiler::TakeSeconds() {
    const double taken = seconds_;
    seconds_ = 0.0;
    return taken;
}

bool HookProfiler::Picks(const Component& component) {
    if (component.timingGeneration_ != generation_) {
        component.timingGeneration_ = generation_;
        component.timed_ = filter_ && filter_(component);
    }
    return component.timed_;
}

double HookProfiler::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
