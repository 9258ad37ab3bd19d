#pragma once

// A multisampled colour + depth target the 3D view is drawn into, then resolved into the frame's
// own target before the overlay goes on top: smooth edges on every mesh without the window
// having to be made multisampled.
class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    // Storage of `width` x `height` pixels at `samples` per pixel (at most what the driver
    // allows), with or without alpha to match what it will be resolved into; made again only
    // when one of them changes. False when the driver cannot multisample so: draw directly then.
    bool Ensure(int width, int height, int samples, bool alpha);
    void Bind() const;
    // Resolves the colour into `framebuffer` (0 is the window), at the same size, and leaves
    // that bound.
    void ResolveInto(unsigned int framebuffer) const;

    int samples() const { return samples_; }

private:
    void Free();

    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool alpha_ = false;
    // What the last Ensure asked for, so a refused request is not tried again every frame.
    int askedSamples_ = 0;
    bool refused_ = true;
};
