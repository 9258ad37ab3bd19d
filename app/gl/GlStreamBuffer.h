#pragma once

#include <cstddef>

// An array buffer whose contents are written anew every frame (text and overlay quads). Its
// storage only grows, to at least twice what it was, so a steady frame writes into the same
// storage without asking the driver for more.
class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Needs a current context.
    void Create();
    unsigned int id() const { return buffer_; }
    // Bytes of storage the buffer has.
    size_t capacity() const { return capacity_; }

    // Binds the buffer as the array buffer and writes `bytes` from `data` at its start.
    void Write(const void* data, size_t bytes);

    // The storage for `needed` bytes when `current` is too small (at least double, never less
    // than a first block), else `current`.
    static size_t Grown(size_t current, size_t needed);

private:
    unsigned int buffer_ = 0;
    size_t capacity_ = 0;
};
