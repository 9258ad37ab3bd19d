/*
 * Keeps one array buffer that Write refills from its start, enlarging the storage only when the
 * data outgrows it; Create must come before the first Write, which needs a buffer to bind.
 */
#include "app/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace {

constexpr size_t kFirstBlock = 64 * 1024;

}  // namespace

GlStreamBuffer::~GlStreamBuffer() {
    if (buffer_ != 0) {
        glDeleteBuffers(1, &buffer_);
    }
}

void GlStreamBuffer::Create() {
    if (buffer_ == 0) {
        glGenBuffers(1, &buffer_);
    }
}

size_t GlStreamBuffer::Grown(size_t current, size_t needed) {
    if (needed <= current) {
        return current;
    }
    // From 0, 100 bytes give 65536; from 65536, 70000 give 131072 and 200000 give exactly 200000.
    return std::max({needed, current * 2, kFirstBlock});
}

void GlStreamBuffer::Write(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
        capacity_ = Grown(capacity_, bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}
