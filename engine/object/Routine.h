#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Waits inside a routine: `co_await WaitForSeconds{0.5f};` counts game time (time scale applies).
struct WaitForSeconds {
    float seconds;
};
// `co_await NextFrame{};` resumes in the next frame.
struct NextFrame {};
// `WaitUntil done{[op] { return op->isDone(); }}; co_await done;` resumes in the first frame the
// condition holds. Keep it in a named variable: GCC 12 destroys a temporary awaitable that owns
// resources twice when the routine is dropped while suspended.
struct WaitUntil {
    std::function<bool()> condition;
};

// A routine that spans frames, written as a C++ coroutine returning Routine and started with
// Component::StartRoutine. It runs at once up to its first wait; the engine resumes it after
// Update each frame once its wait is over.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds, Until };
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        long waitFrame = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const NextFrame&);
        // By reference: GCC 12 mishandles awaitable temporaries taken by value.
        std::suspend_always await_transform(const WaitUntil& w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Whether its wait is over in the current frame.
    bool Ready() const;
    // Runs up to the next wait or the end.
    void Resume();

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace engine
