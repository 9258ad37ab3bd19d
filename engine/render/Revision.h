#pragma once

#include <cstdint>

namespace engine {

// A number that changes whenever the contents of its owner (a mesh, a texture) change, so the
// renderer knows to upload them again. Numbers are never reused, so a new owner at a freed
// address is never mistaken for the old one. A copy holds the same contents as its source but is
// a different thing to upload, so it gets a number of its own, and so does the target of an
// assignment; a moved-from owner has lost its contents, so it gets a new one too.
class Revision {
public:
    Revision() : value_(Next()) {}
    Revision(const Revision&) : value_(Next()) {}
    Revision(Revision&& other) noexcept : value_(Next()) { other.Renew(); }
    Revision& operator=(const Revision& other) {
        if (this != &other) {
            Renew();
        }
        return *this;
    }
    Revision& operator=(Revision&& other) noexcept {
        if (this != &other) {
            Renew();
            other.Renew();
        }
        return *this;
    }
    ~Revision() = default;

    uint64_t value() const { return value_; }
    // The contents have changed.
    void Renew() { value_ = Next(); }

private:
    static uint64_t Next();

    uint64_t value_;
};

}  // namespace engine
