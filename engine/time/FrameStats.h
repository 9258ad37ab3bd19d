#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Per-frame durations of a run, and their percentiles once the first frames (loading, the pool
// filling, caches warming) are left out.
class FrameStats {
public:
    struct Summary {
        size_t frames = 0;  // frames counted, after the warm-up
        double p50 = 0.0;
        double p90 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };

    explicit FrameStats(size_t warmUpFrames) : warmUpFrames_(warmUpFrames) {}

    // Room for this many frames, so adding them allocates nothing (a run that counts allocations).
    void Reserve(size_t frames) { samples_.reserve(frames); }
    // One frame's duration, in milliseconds.
    void Add(double milliseconds);
    // Nearest-rank percentiles of the frames after the warm-up; all zero when there are none.
    Summary Summarize() const;
    // "NAME p50=0.412 p90=0.520 p99=0.801 max=1.900 frames=54000"; the values are "-" when no
    // frame was counted.
    static std::string Line(std::string_view name, const Summary& summary);

private:
    size_t warmUpFrames_;
    size_t seen_ = 0;
    std::vector<double> samples_;
};

}  // namespace engine
