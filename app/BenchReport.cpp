#include "app/BenchReport.h"

#include <cstdio>

namespace {

constexpr std::array<const char*, BenchReport::kParts> kPartNames{
    "frame_ms",   "game_ms", "update_ms",    "physics_ms",
    "traffic_ms", "ui_ms",   "autopilot_ms", "render_ms"};

std::array<engine::FrameStats, BenchReport::kParts> MakeParts(size_t frames) {
    auto make = [frames] {
        engine::FrameStats stats(0);
        stats.Reserve(frames);
        return stats;
    };
    return {make(), make(), make(), make(), make(), make(), make(), make()};
}

}  // namespace

BenchReport::BenchReport(size_t frames) : parts_(MakeParts(frames)) {}

void BenchReport::Add(const Sample& sample) {
    for (size_t part = 0; part < kParts; ++part) {
        parts_[part].Add(sample[part]);
    }
    ++frames_;
}

std::string BenchReport::Json(const Run& run) const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "{\"mode\":\"%s\",\"quality\":\"%s\",\"frames\":%zu,\"traffic_scale\":%d,"
                  "\"objects\":%zu",
                  run.mode.c_str(), run.quality.c_str(), frames_, run.trafficScale, run.objects);
    std::string json = buffer;
    for (size_t part = 0; part < kParts; ++part) {
        const engine::FrameStats::Summary summary = parts_[part].Summarize();
        std::snprintf(buffer, sizeof buffer, ",\"%s\":{\"p50\":%.4f,\"p99\":%.4f,\"max\":%.4f}",
                      kPartNames[part], summary.p50, summary.p99, summary.max);
        json += buffer;
    }
    const double perFrame =
        frames_ == 0 ? 0.0 : static_cast<double>(run.allocations) / static_cast<double>(frames_);
    std::snprintf(buffer, sizeof buffer,
                  ",\"empty_render_ms\":%.4f,\"draw_calls\":%d,\"shadow_draw_calls\":%d,"
                  "\"allocations\":%ld,"
                  "\"allocs_per_frame\":%.3f,\"peak_rss_mb\":%.1f}",
                  run.emptyRenderMs, run.drawCalls, run.shadowDrawCalls, run.allocations, perFrame,
                  static_cast<double>(run.peakRssKb) / 1024.0);
    return json + buffer;
}
