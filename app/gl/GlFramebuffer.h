#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An offscreen colour + depth target, so a screenshot does not depend on the window being
// visible, unobscured or the size the window manager chose.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    bool Create(int width, int height, std::string* error);
    void Bind() const;
    static void BindDefault();

    // RGBA pixels, top row first (the order image files use).
    std::vector<uint8_t> ReadPixels() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};
