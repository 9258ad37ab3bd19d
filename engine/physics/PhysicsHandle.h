#pragma once

namespace engine {

// A component's link to its backend object. Copies start empty: a clone made by Instantiate builds
// its own backend object when it is enabled instead of sharing the original's.
template <class T>
class PhysicsHandle {
public:
    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }

    T* get() const { return target_; }
    void set(T* target) { target_ = target; }
    explicit operator bool() const { return target_ != nullptr; }

private:
    T* target_ = nullptr;
};

}  // namespace engine
