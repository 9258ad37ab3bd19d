#pragma once

#include <cstdlib>
#include <string>

#include "app/gl/GlFramebuffer.h"
#include "app/gl/GlRenderer.h"
#include "app/gl/Window.h"

// One window, renderer and offscreen target for a whole test suite: a context is slow to make on
// the software renderer. Without a display, SDL's offscreen driver still gives Mesa's software
// OpenGL. A suite opens it in SetUpTestSuite, skips its tests while skipReason() is set, and
// closes it in TearDownTestSuite.
template <int Width, int Height>
class GlTestContext {
public:
    static void Open() {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps blocks it never frees and is unloaded before the leak
        // check, which then cannot tell its blocks from ours; the plain build runs these.
        skipReason_ = new std::string("the GL driver's own blocks fail the leak check");
        return;
#endif
        if (Window::NoDisplayConfigured()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        std::string error;
        bool noDisplay = false;
        window_ = Window::Open({.width = Width, .height = Height}, &error, &noDisplay).release();
        if (window_ == nullptr) {
            skipReason_ = new std::string("no OpenGL context: " + error);
            return;
        }
        renderer_ = new GlRenderer();
        target_ = new GlFramebuffer();
        if (!renderer_->Initialize(&error) || !target_->Create(Width, Height, &error)) {
            skipReason_ = new std::string("no renderer: " + error);
        }
    }
    // Marks the context unusable (a painter of the suite's own failed to start).
    static void Fail(const std::string& reason) {
        if (skipReason_ == nullptr) {
            skipReason_ = new std::string(reason);
        }
    }
    static void Close() {
        delete target_;
        delete renderer_;
        delete window_;
        delete skipReason_;
        target_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        skipReason_ = nullptr;
    }

    static const std::string* skipReason() {
        return skipReason_;
    }
    static GlRenderer& renderer() {
        return *renderer_;
    }
    static GlFramebuffer& target() {
        return *target_;
    }

private:
    static inline Window* window_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline GlFramebuffer* target_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};
