#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ads/PromotionSettings.h"
#include "app/play/TimeLimits.h"
#include "engine/time/WallClock.h"

namespace {

// CLI11's range check lets NaN through (every comparison with it is false).
std::string CheckGameSeconds(std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0.0 ||
        value > TimeLimits::kMaxSeconds) {
        return "must be a number of seconds from 0 to " +
               std::to_string(static_cast<long>(TimeLimits::kMaxSeconds));
    }
    return {};
}

std::string CheckMoment(std::string& text) {
    if (!engine::WallClock::Parse(text)) {
        return "must be a local date and time such as 2027-01-01T10:00:00";
    }
    return {};
}

std::string CheckPromotionServer(std::string& text) {
    std::string normalised;
    std::string error;
    if (!PromotionSettings::CheckServer(text, normalised, error)) {
        return error;
    }
    text = normalised;
    return {};
}

}  // namespace

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    CLI::App app{"busgame - drive a city bus from stop to stop"};
    app.set_version_flag("--version", std::string("busgame ") + BUSGAME_VERSION);
    app.add_flag("--headless", options.headless,
                 "Run without a window or audio device, at a fixed 1/60 s step");
    app.add_flag("--audio", options.audio,
                 "With --headless: open the sound device anyway and run frames at real-time pace");
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(0L, TimeLimits::kMaxFrames));
    app.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
        ->check(CLI::Validator(CheckGameSeconds, "SECONDS"));
    app.add_option("--width", options.width, "Window width in pixels")
        ->check(CLI::Range(64, 16384));
    app.add_option("--height", options.height, "Window height in pixels")
        ->check(CLI::Range(64, 16384));
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (Alt+Enter toggles)");
    app.add_option("--screenshot", options.screenshot,
                   "Render, write the image to this PNG file and exit");
    app.add_option("--save", options.save, "Save file to use instead of the default one");
    app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option(
        "--script", options.script,
        "Play a scripted session from this file (with --headless or before a --screenshot)");
    app.add_flag("--print-state", options.printState,
                 "Print the game's state as one JSON object at the end");
    app.add_option("--render-sounds", options.renderSounds,
                   "Write every sound of the game to this folder as WAV files and exit");
    app.add_flag("--dump-save", options.dumpSave,
                 "Print every key of the save as key=value and exit without starting the game");
    app.add_flag("--autopilot", options.autopilot,
                 "Let the game drive the selected level by itself, from the menu on");
    app.add_flag(
        "--traffic-test", options.trafficTest,
        "Open the traffic test scene (the street grid and its network) instead of the game");
    app.add_option("--traffic-scale", options.trafficScale,
                   "Multiply every traffic group's minimum and maximum number by N (default 1; 0 "
                   "for streets without cars and people)")
        ->check(CLI::Range(0, 100));
    app.add_option("--quality", options.quality,
                   "Draw at this quality (low, medium or high) instead of the settings' choice: "
                   "shadows, draw distance, weather particles and multisampling")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    app.add_option("--weather", options.weather,
                   "Play every level in this weather (none, snow, rain or wind) instead of its own")
        ->check(CLI::IsMember({"none", "snow", "rain", "wind"}));
    app.add_flag("--frame-stats", options.frameStats,
                 "With --headless: print the frame's and the traffic's time per frame (p50, p90, "
                 "p99, max, in ms) at the end");
    app.add_flag("--bench", options.bench,
                 "Drive levels with the autopilot and print one JSON line at the end: frame-time "
                 "percentiles split into update, physics, traffic, UI, autopilot and drawing, draw "
                 "calls, allocations per frame, peak memory (--frames N measured frames after a "
                 "warm-up, default 3000; a fresh save in memory unless --save is given)");
    app.add_option("--now", options.now,
                   "Start the game's calendar at this local date and time (YYYY-MM-DDTHH:MM:SS); "
                   "it runs on from there")
        ->check(CLI::Validator(CheckMoment, "DATETIME"));
    app.add_flag("--ad-tester", options.adTester,
                 "Show the advertising test panel on the main menu");
    app.add_option("--promotion-server", options.promotionServer,
                   "Load the promotion banner from this http or https server (overrides the "
                   "settings file)")
        ->transform(CLI::Validator(CheckPromotionServer, "URL"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end with 0; every usage error is 2, whatever CLI11 numbers it.
        return app.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}
