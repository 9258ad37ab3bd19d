#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/time/FrameStats.h"

// The frames of a bench run, split by where their time went, and the one JSON line that sums
// them up: percentiles of each part, draw calls, allocations per frame and peak memory.
class BenchReport {
public:
    // The parts of a frame. Game is the frame without the autopilot and the drawing; Update is
    // the game without physics, traffic and UI.
    enum Part { Frame, Game, Update, Physics, Traffic, Ui, Autopilot, Render, kParts };
    using Sample = std::array<double, kParts>;  // milliseconds per part

    struct Run {
        std::string mode;  // "headless" or "window"
        int trafficScale = 1;
        std::string quality = "high";  // the drawing quality
        size_t objects = 0;            // objects in the live scenes at the end
        long allocations = 0;
        int drawCalls = 0;        // in the last frame
        int shadowDrawCalls = 0;  // of those, the sun's shadow pass
        long peakRssKb = 0;
        // Drawing a frame of an empty scene (p50), with a window; the yardstick for Render.
        double emptyRenderMs = 0.0;
    };

    explicit BenchReport(size_t frames);

    void Add(const Sample& sample);
    size_t frames() const { return frames_; }
    std::string Json(const Run& run) const;

private:
    std::array<engine::FrameStats, kParts> parts_;
    size_t frames_ = 0;
};
