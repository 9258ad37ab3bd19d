#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The smallest sample with at least `percent` % of the samples at or below it.
double NearestRank(const std::vector<double>& sorted, double percent) {
    const auto rank =
        static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::Add(double milliseconds) {
    if (seen_++ < warmUpFrames_) {
        return;
    }
    samples_.push_back(milliseconds);
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary summary;
    summary.frames = samples_.size();
    if (samples_.empty()) {
        return summary;
    }
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    summary.p50 = NearestRank(sorted, 50.0);
    summary.p90 = NearestRank(sorted, 90.0);
    summary.p99 = NearestRank(sorted, 99.0);
    summary.max = sorted.back();
    return summary;
}

std::string FrameStats::Line(std::string_view name, const Summary& summary) {
    std::string line(name);
    if (summary.frames == 0) {
        return line + " p50=- p90=- p99=- max=- frames=0";
    }
    char values[160];
    std::snprintf(values, sizeof values, " p50=%.3f p90=%.3f p99=%.3f max=%.3f frames=%zu",
                  summary.p50, summary.p90, summary.p99, summary.max, summary.frames);
    return line + values;
}

}  // namespace engine
