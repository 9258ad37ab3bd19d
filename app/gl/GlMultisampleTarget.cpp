/*
 * Keeps a multisampled framebuffer that matches the latest request and copies its colour into an
 * ordinary one. In a frame the order is Ensure, Bind, draw, ResolveInto; when Ensure returns false
 * there is no framebuffer, and the other two must be skipped.
 */
#include "app/gl/GlMultisampleTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

GlMultisampleTarget::~GlMultisampleTarget() {
    Free();
}

// Leaves the remembered request alone, so Ensure still recognises one that was refused.
void GlMultisampleTarget::Free() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    samples_ = 0;
}

bool GlMultisampleTarget::Ensure(int width, int height, int samples, bool alpha) {
    // The samples asked for are compared, not those granted: 8 asked and 4 granted still matches
    // the next request for 8.
    if (width == width_ && height == height_ && samples == askedSamples_ && alpha == alpha_) {
        return !refused_;
    }
    Free();
    width_ = width;
    height_ = height;
    askedSamples_ = samples;
    alpha_ = alpha;
    // Set ahead of the work, so each early return below counts as a refusal.
    refused_ = true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int count = std::min(samples, static_cast<int>(most));
    // One sample would smooth nothing.
    if (count < 2 || width < 1 || height < 1) {
        return false;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, alpha ? GL_RGBA8 : GL_RGB8, width,
                                     height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Free();
        return false;
    }
    samples_ = count;
    refused_ = false;
    return true;
}

void GlMultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlMultisampleTarget::ResolveInto(unsigned int framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Only colour is copied; depth stays behind. Both rectangles have one size, as GL requires for
    // a multisample resolve.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}
