#include "engine/object/Routine.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// A wait that ends within a float rounding of its deadline counts as over.
static constexpr double kTimeEpsilon = 1e-6;

std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    wait = Wait::Seconds;
    resumeAt = Time::timeAsDouble() + w.seconds;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const NextFrame&) {
    wait = Wait::Frame;
    waitFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    wait = Wait::Until;
    condition = w.condition;
    waitFrame = Time::frameCount();
    return {};
}

bool Routine::Ready() const {
    if (Done()) {
        return false;
    }
    const promise_type& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::None:
            return true;
        case promise_type::Wait::Frame:
            return Time::frameCount() > p.waitFrame;
        case promise_type::Wait::Seconds:
            return Time::frameCount() > p.waitFrame &&
                   Time::timeAsDouble() + kTimeEpsilon >= p.resumeAt;
        case promise_type::Wait::Until:
            return Time::frameCount() > p.waitFrame && p.condition && p.condition();
    }
    return false;
}

void Routine::Resume() {
    if (Done()) {
        return;
    }
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
    if (handle_.done() && handle_.promise().error) {
        // Failures are logged, never thrown into the frame loop.
        try {
            std::rethrow_exception(handle_.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A routine failed: ") + e.what());
        } catch (...) {
            Log::Error("A routine failed");
        }
    }
}

}  // namespace engine
