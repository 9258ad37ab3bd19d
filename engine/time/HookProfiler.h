#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Component;

// Measures how long the per-frame hooks (FixedUpdate, Update, LateUpdate) of a chosen set of
// components take, summed, for a frame-cost run. The game says which components belong to the set;
// off, it costs the dispatch one flag test.
class HookProfiler {
public:
    using Filter = std::function<bool(const Component&)>;

    // Starts timing the components `filter` picks; it is asked once per component.
    static void Start(Filter filter);
    static void Stop();
    static bool active() { return active_; }
    // The hook time of the set since the last call (or the start), in seconds; starts again at 0.
    static double TakeSeconds();

private:
    friend class Lifecycle;
    // Runs `call` for `component`, timed when the component belongs to the set.
    template <class Call>
    static void Run(const Component& component, Call call);
    static bool Picks(const Component& component);
    static double Now();

    static inline bool active_ = false;
    // Bumped on every Start, so the answer a component keeps from an earlier filter is asked again.
    static inline uint32_t generation_ = 0;
    static inline double seconds_ = 0.0;
    static inline Filter filter_;
};

template <class Call>
void HookProfiler::Run(const Component& component, Call call) {
    if (!Picks(component)) {
        call();
        return;
    }
    const double begin = Now();
    call();
    seconds_ += Now() - begin;
}

}  // namespace engine
