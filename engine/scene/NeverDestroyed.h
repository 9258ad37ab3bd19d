#pragma once

namespace engine {

// A static value that the process's teardown never destroys. What it owns stays valid to the
// very end, so nothing it would have torn down (objects and their hooks) runs in the unchosen
// order of static destruction. Constant-initialised when T's default constructor is constexpr.
template <class T>
class NeverDestroyed {
public:
    constexpr NeverDestroyed() : value_() {}
    // Deliberately leaves value_ alone.
    ~NeverDestroyed() {}
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    union {
        T value_;
    };
};

}  // namespace engine
