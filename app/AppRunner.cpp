/*
 * Runs the game as the command-line options ask: in a window, headless, or as a bench that
 * measures steady driving. Run first answers the jobs that need no game, then lets Prepare load
 * the data and set the shared store, scene list and overrides, and only then starts a mode. Each
 * mode builds a GameSession on an input backend and drives it by calling Engine::Step once per
 * frame. The result is the exit code: 0 for success, 1 for a failure on the way, 2 for flags or a
 * script that cannot be used; a script that runs brings its own code.
 */
#include "app/AppRunner.h"

#include <SDL.h>
#include <stb/stb_image_write.h>
#include <sys/resource.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>
#include <typeinfo>

#include "ads/AdTesterPanel.h"
#include "app/BenchReport.h"
#include "app/GameSession.h"
#include "app/PromotionConfig.h"
#include "app/gl/GlFramebuffer.h"
#include "app/gl/GlRenderer.h"
#include "app/gl/Window.h"
#include "app/play/GameState.h"
#include "app/play/ScriptRunner.h"
#include "content/DataFolder.h"
#include "content/GameScenes.h"
#include "content/LevelAtmosphere.h"
#include "content/SoundBank.h"
#include "engine/Engine.h"
#include "engine/alloc/CountingAllocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/net/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/store/StoreFactory.h"
#include "engine/time/FrameStats.h"
#include "engine/time/HookProfiler.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UiRenderer.h"
#include "traffic/TrafficManager.h"
#include "ui/PauseOnFocusLoss.h"

namespace {

// The fixed step of headless runs, scripts, benches and windowed runs with a frame limit, so their
// game time does not depend on how fast the machine is.
constexpr float kHeadlessStep = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) must not turn into one huge simulation step.
constexpr float kMaxFrameStep = 0.1f;

// Frames left out of --frame-stats: loading, the traffic pool filling, caches warming.
constexpr size_t kFrameStatsWarmUp = 120;

// The traffic's share of a frame: every component of the traffic's own classes.
bool IsTraffic(const engine::Component& component) {
    // __cxa_demangle returns a malloc'd string, or null with a nonzero status, and free takes
    // both. typeid on a polymorphic object names its most derived class, so a component counts by
    // its own class and not by its bases.
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    const bool traffic =
        status == 0 && name != nullptr && std::string_view(name).starts_with("Traffic::");
    std::free(name);
    return traffic;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A bench measures steady driving: it starts counting this many frames (20 s) into the first
// level, once the pools, lists and caches have grown to what driving needs.
constexpr long kBenchWarmUp = 1200;
// Start-up, the menus and the loading screen take far fewer frames than this.
constexpr long kBenchLevelLimit = 20000;
// 50 s of game time at 1/60 s a frame; a frame count in the options takes its place.
constexpr long kBenchFrames = 3000;
// The build index WarmUpBench takes to mean that a level is running.
constexpr int kGameScene = 2;

size_t LiveObjects() {
    size_t count = 0;
    for (const engine::Scene* scene : engine::SceneManager::LiveScenes()) {
        count += scene->ObjectCount();
    }
    return count;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // In kilobytes on Linux. It is the peak since the process began, so loading and start-up count
    // too.
    return usage.ru_maxrss;
}

// Start-up hands over to the menu within a few frames; a broken start must not hang a script.
constexpr long kStartUpFrameLimit = 600;

// Bytes as they are, but control characters, '=' in keys and backslashes as escapes, so each
// entry is one line and a key ends at the first raw '='.
std::string Escaped(const std::string& bytes, bool isKey) {
    std::string out;
    for (const char c : bytes) {
        // Unsigned, so bytes from 0x80 up, such as those of UTF-8 text, do not pass for control
        // characters where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\0':
                out += "\\0";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // The key "a=b" with the value "c=d" prints as a\x3db=c=d, so the first raw '='
                // still parts the two.
                if (byte < 0x20 || byte == 0x7f || (isKey && c == '=')) {
                    // Room for the backslash, the x, two digits and the closing null.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

void PrintSave(const std::vector<std::pair<std::string, std::string>>& entries) {
    for (const auto& [key, value] : entries) {
        const std::string line = Escaped(key, true) + "=" + Escaped(value, false) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

// The window the flags ask for; nothing, after saying why, when it cannot open.
std::unique_ptr<Window> OpenWindow(const CommandLine::Options& options) {
    Window::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    bool noDisplay = false;
    auto window = Window::Open(windowOptions, &error, &noDisplay);
    if (window != nullptr) {
        return window;
    }
    // Without a display the game can still run headless, so this message says how; other errors
    // are printed as they came.
    if (noDisplay) {
        std::fprintf(stderr,
                     "busgame: no display available (%s); run with --headless to play "
                     "without a window\n",
                     error.c_str());
    } else {
        std::fprintf(stderr, "busgame: %s\n", error.c_str());
    }
    return nullptr;
}

// The real time since `last`, which moves on to now.
float ClockStep(std::chrono::steady_clock::time_point& last) {
    const auto now = std::chrono::steady_clock::now();
    const float step = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameStep);
    // Moves on by the whole time even when the step was capped: after a stall of 250 ms the game
    // steps 0.1 s and the other 150 ms are dropped, not caught up later.
    last = now;
    return step;
}

}  // namespace

long AppRunner::FrameLimit(float step) const {
    // A frame count wins over a duration, and -1 stands for no limit.
    if (options_.frames) {
        return *options_.frames;
    }
    if (options_.seconds) {
        // Rounds up to whole frames: 0.11 s is 6.6 frames and gives 7. The small amount taken off
        // keeps a quotient that rounding left just above a whole number from adding a frame.
        return static_cast<long>(std::ceil(*options_.seconds / step - 1e-6));
    }
    return -1;
}

std::string AppRunner::SavePath() const {
    // The player's save lives in the game's own data folder.
    return options_.save.empty() ? engine::SqliteStore::DefaultPath("busgame") : options_.save;
}

// Returns 0 to go on, or the exit code to stop with. The flags are checked before the data and the
// store are touched, so a wrong combination ends before the save is opened.
int AppRunner::Prepare() {
    if (options_.bench && (!options_.script.empty() || !options_.screenshot.empty())) {
        std::fprintf(stderr,
                     "busgame: --bench plays by itself; leave out --script and "
                     "--screenshot\n");
        return 2;
    }
    if (options_.frameStats && !options_.headless) {
        std::fprintf(stderr, "busgame: --frame-stats needs --headless\n");
        return 2;
    }
    if (!options_.script.empty()) {
        // A script shuts out the window's own input, so with a window it is accepted only for
        // taking a picture.
        if (!options_.headless && options_.screenshot.empty()) {
            std::fprintf(stderr, "busgame: --script needs --headless or --screenshot\n");
            return 2;
        }
        std::string error;
        script_ = Script::Load(options_.script, error);
        if (!script_) {
            std::fprintf(stderr, "busgame: %s: %s\n",
                         engine::LogText::Printable(options_.script).c_str(), error.c_str());
            return 2;
        }
    }
    // The seed and the clock are set before the data loads and before a session starts, so both
    // already hold when the first scene runs.
    if (options_.seed) {
        engine::Random::Seed(*options_.seed);
    }
    if (!options_.now.empty()) {
        engine::WallClock::Set(engine::WallClock::Parse(options_.now));
    }
    std::string error;
    const std::string dataFolder = DataFolder::Find(error);
    // An empty path is how Find reports failure, with the reason in error.
    if (dataFolder.empty()) {
        std::fprintf(stderr, "busgame: %s\n", error.c_str());
        return 1;
    }
    if (!content_.Load(dataFolder, error)) {
        std::fprintf(stderr, "busgame: the game's data is broken: %s\n", error.c_str());
        return 1;
    }
    std::string inUse;
    // A bench never touches the player's save: a fresh one in memory unless a file is named.
    std::unique_ptr<engine::KeyValueStore> store =
        options_.bench && options_.save.empty() ? std::make_unique<engine::MemoryStore>()
                                                : engine::StoreFactory::Open(SavePath(), inUse);
    // Only the store opened from a file can be missing here, and inUse then holds the reason to
    // print.
    if (!store) {
        std::fprintf(stderr, "busgame: %s\n", inUse.c_str());
        return 1;
    }
    // Components use the current store as soon as they start, as ShowAds does, so it has to be in
    // place before a session starts a scene.
    engine::Store::Use(std::move(store));
    engine::SceneManager::SetBuildList(GameScenes::BuildList(content_));
    Traffic::TrafficManager::groupScale = options_.trafficScale;
    // Where Parse gives no level, nothing is pinned.
    if (const auto quality = engine::RenderQuality::Parse(options_.quality)) {
        engine::RenderQuality::Pin(*quality);
    }
    if (!options_.weather.empty()) {
        // A word other than these three sets the override to no weather, while an empty option
        // leaves the override as it was.
        const std::string& w = options_.weather;
        LevelAtmosphere::weatherOverride = w == "snow"   ? Weather::Snow
                                           : w == "rain" ? Weather::Rain
                                           : w == "wind" ? Weather::Wind
                                                         : Weather::None;
    }
    AdTesterPanel::wanted = options_.adTester;
    // Off for a bench, so that a window losing focus does not pause the driving being measured.
    Bus_UI::PauseOnFocusLoss::wanted = !options_.bench;
    const std::string promotionWarning =
        PromotionConfig::Apply(PromotionConfig::DefaultPath(), options_.promotionServer);
    // A warning only: the game starts all the same.
    if (!promotionWarning.empty()) {
        std::fprintf(stderr, "busgame: %s\n", promotionWarning.c_str());
    }
    return 0;
}

int AppRunner::FirstScene() const {
    // Scene 0 is the initialisation scene, the one WaitForStartUp waits to leave.
    return options_.trafficTest ? GameScenes::kTrafficTest : 0;
}

int AppRunner::RenderSounds(const std::string& folder) {
    std::error_code error;
    // A folder that already exists is no error, and the error code overload reports trouble
    // without throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "busgame: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const auto& [name, clip] : SoundBank::Shared().Clips()) {
        const std::string path = (std::filesystem::path(folder) / (name + ".wav")).string();
        // The first clip that is missing or cannot be written ends the job; files written before
        // it stay.
        if (!clip || !engine::WaveFile::Write(*clip, path)) {
            std::fprintf(stderr, "busgame: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %.2f s\n", path.c_str(), clip->length());
    }
    return 0;
}

// Picks one job per launch: printing the save comes before rendering sounds, and both come before
// the game. A bench is tested for before headless, so the two flags together give a bench without
// a window.
int AppRunner::Run() {
    engine::Application::Reset();
    if (options_.dumpSave) {
        // Reading the save is not a launch: nothing of the game starts, and the disk is left
        // as it was, a missing or damaged save included.
        std::string error;
        const auto entries = engine::SqliteStore::ReadEntries(SavePath(), error);
        if (!entries) {
            std::fprintf(stderr, "busgame: %s\n", error.c_str());
            return 1;
        }
        PrintSave(*entries);
        return 0;
    }
    if (!options_.renderSounds.empty()) {
        return RenderSounds(options_.renderSounds);
    }
    // Stops before a window or a session exists.
    if (const int code = Prepare(); code != 0) {
        return code;
    }
    // Each run ends its session, scenes and systems, before it returns.
    const int code = options_.bench      ? RunBench()
                     : options_.headless ? RunHeadless()
                                         : RunWindowed();
    // A banner download still under way is cancelled, not waited for.
    engine::WebRequest::Shutdown();
    // Shuts down everything SDL started for any subsystem (its D-Bus connection too).
    SDL_Quit();
    return code;
}

// Steps until the active scene's index rises above 0, for at most 600 frames, which is 10 s of
// game time. Reaching the limit is not reported: the caller goes on with whatever scene is active.
void AppRunner::WaitForStartUp() {
    for (long frame = 0;
         frame < kStartUpFrameLimit && engine::SceneManager::GetActiveScene().buildIndex() <= 0;
         ++frame) {
        engine::Engine::Step(kHeadlessStep);
    }
    engine::Engine::Step(kHeadlessStep);  // the new scene's components start
}

// The input has to be the backend the session was built with, or the script's actions would not
// reach the game. script_ is used without a test, so callers check it first.
int AppRunner::RunScript(engine::ScriptedInput& input) {
    // The script starts once start-up has handed over from the initialisation scene.
    WaitForStartUp();
    ScriptRunner runner(input, &GameState::Get, kHeadlessStep, options_.audio);
    return runner.Run(*script_);
}

// Plays the script, if there is one, and then the frames asked for; with neither a script nor a
// limit it runs until the game asks to quit. The state is printed before the session goes out of
// scope, so it describes the game while its scenes still exist.
int AppRunner::RunHeadless() {
    if (!options_.screenshot.empty()) {
        std::fprintf(stderr, "busgame: --screenshot needs a window; leave out --headless\n");
        return 2;
    }
    // No window and, unless asked for, no sound device: scripted input at the requested screen
    // size, silent audio.
    engine::ScriptedInput input;
    input.SetScreenSize(options_.width, options_.height);
    GameSession session(input, content_.Levels().City(),
                        {.autopilot = options_.autopilot,
                         .audioDevice = options_.audio,
                         .firstScene = FirstScene()});
    session.Start();

    int code = 0;
    long limit = FrameLimit(kHeadlessStep);
    if (script_) {
        code = RunScript(input);
        limit = std::max(0L, limit);  // after a script, only the frames asked for
    }
    engine::FrameStats frameTimes(kFrameStatsWarmUp);
    engine::FrameStats trafficTimes(kFrameStatsWarmUp);
    if (options_.frameStats) {
        // Started after the script, so the traffic of the script's own frames is not timed.
        engine::HookProfiler::Start(IsTraffic);
    }
    // A script that failed leaves no frames to play, but the state is still printed below.
    for (long frame = 0; code == 0 && (limit < 0 || frame < limit); ++frame) {
        const auto begin = std::chrono::steady_clock::now();
        engine::Engine::Step(kHeadlessStep);
        if (options_.frameStats) {
            frameTimes.Add(Milliseconds(std::chrono::steady_clock::now() - begin));
            // Taken every frame, so that each sample holds one frame's traffic; seconds become
            // milliseconds.
            trafficTimes.Add(engine::HookProfiler::TakeSeconds() * 1000.0);
        }
        if (engine::Application::isQuitRequested()) {
            break;
        }
        // With sound the loop keeps to real time by sleeping until 1/60 s after the frame began. A
        // frame that took longer goes straight on and the delay is not made up. The sleep comes
        // after the measuring, so it is not part of the frame times.
        if (options_.audio) {
            std::this_thread::sleep_until(
                begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(kHeadlessStep)));
        }
    }
    if (options_.frameStats) {
        engine::HookProfiler::Stop();
    }
    if (options_.printState) {
        std::printf("%s\n", GameState::Json().c_str());
        std::fflush(stdout);
    }
    if (options_.frameStats) {
        std::printf("%s\n%s\n",
                    engine::FrameStats::Line("frame_ms", frameTimes.Summarize()).c_str(),
                    engine::FrameStats::Line("traffic_ms", trafficTimes.Summarize()).c_str());
        std::fflush(stdout);
    }
    return code;
}

// Opens the window, sets up drawing and input, and hands the started session to RunWindowFrames.
// The order of the locals matters, since they are destroyed in reverse.
int AppRunner::RunWindowed() {
    std::unique_ptr<Window> window = OpenWindow(options_);
    if (window == nullptr) {
        return 1;
    }
    std::string error;
    // Comes after the window because OpenGL calls need the window's context, both to set up and to
    // clean up.
    GlRenderer renderer;
    if (!renderer.Initialize(&error)) {
        std::fprintf(stderr, "busgame: OpenGL renderer failed: %s\n", error.c_str());
        return 1;
    }

    const glm::ivec2 windowSize = window->windowSize();
    engine::SdlInput sdlInput(windowSize.x, windowSize.y);
    // A scripted screenshot plays its script instead of listening to the window.
    engine::ScriptedInput scriptedInput;
    // Takes the size the window really got, which may differ from the one asked for.
    scriptedInput.SetScreenSize(windowSize.x, windowSize.y);
    if (!script_) {
        // The listener refers to a local of this method, so events may be polled only while the
        // method runs, as RunWindowFrames does.
        window->eventListener = [&sdlInput](const SDL_Event& event) {
            sdlInput.HandleEvent(event);
        };
    }
    const bool screenshot = !options_.screenshot.empty();
    // Declared after the window, the renderer and the input backends, so the scenes and systems
    // go before what they draw with and read from.
    GameSession session(
        script_ ? static_cast<engine::InputBackend&>(scriptedInput)
                : static_cast<engine::InputBackend&>(sdlInput),
        content_.Levels().City(),
        {.autopilot = options_.autopilot, .audioDevice = !screenshot, .firstScene = FirstScene()});
    // Needed only where something is drawn; RunHeadless goes without it.
    engine::UiRenderer::Install();

    session.Start();
    if (script_) {
        // A failed script ends the run here, so no picture is written.
        if (const int code = RunScript(scriptedInput); code != 0) {
            return code;
        }
    } else if (screenshot) {
        // The first frames belong to start-up (an empty sky); a picture of the game shows the
        // menu.
        WaitForStartUp();
    }
    return RunWindowFrames(*window, renderer, screenshot);
}

// Each turn polls events, steps the game once and draws the result. In a screenshot run the last
// turn draws into a file instead of the window: with a limit of 3, the first two frames are shown
// and the third is saved.
int AppRunner::RunWindowFrames(Window& window, GlRenderer& renderer, bool screenshot) {
    // A screenshot shows the next frame unless asked for a later one.
    const long limit =
        screenshot ? std::max(1L, FrameLimit(kHeadlessStep)) : FrameLimit(kHeadlessStep);
    // Only an open-ended session follows the clock; a picture or a frame count steps evenly.
    const bool realTime = !screenshot && limit < 0;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; limit < 0 || frame < limit; ++frame) {
        window.PollEvents();
        if (engine::Application::isQuitRequested()) {
            break;
        }
        // The clock is read only in a session without a limit; ClockStep caps the time and moves
        // `last` on.
        engine::Engine::Step(realTime ? ClockStep(last) : kHeadlessStep);
        // Minimised: the game keeps running but nothing is drawn, and the loop must not spin.
        if (engine::Application::isPaused() && !screenshot) {
            // About 60 turns a second. The skipped frame still counts towards the limit, so a
            // limited run ends even while minimised.
            SDL_Delay(16);
            continue;
        }
        // Asked for every frame, as the window can be resized, and in pixels, which on a
        // high-density display can be more than windowSize gives.
        const glm::ivec2 size = window.drawableSize();
        if (screenshot && frame + 1 == limit) {
            return WriteScreenshot(renderer, size);
        }
        renderer.Render(size.x, size.y);
        window.SwapBuffers();
    }
    return 0;
}

// Draws the current state once more into a framebuffer of its own and saves that, so the picture
// does not depend on what the window shows or on what covers it.
int AppRunner::WriteScreenshot(GlRenderer& renderer, glm::ivec2 size) const {
    std::string error;
    GlFramebuffer target;
    if (!target.Create(size.x, size.y, &error)) {
        std::fprintf(stderr, "busgame: %s\n", error.c_str());
        return 1;
    }
    target.Bind();
    renderer.Render(size.x, size.y);
    const std::vector<uint8_t> pixels = target.ReadPixels();
    // Bound again before the file is written, so the window is the drawing target whether or not
    // the write succeeds.
    GlFramebuffer::BindDefault();
    // Four bytes a pixel with no padding between rows: a picture 1280 wide has rows of 5120 bytes.
    // stb returns 0 on failure.
    if (stbi_write_png(options_.screenshot.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) ==
        0) {
        std::fprintf(stderr, "busgame: cannot write the screenshot to %s\n",
                     options_.screenshot.c_str());
        return 1;
    }
    engine::Log::Info("Screenshot written to " + options_.screenshot);
    return 0;
}

// Steps until the level has run for kBenchWarmUp frames in a row and returns whether it got there.
// The window and the renderer are either both given or both null. Along the way it collects in
// `empty` what drawing start-up's bare scene costs.
bool AppRunner::WarmUpBench(Window* window, GlRenderer* renderer, engine::FrameStats& empty) {
    long inLevel = 0;
    for (long frame = 0; frame < kBenchLevelLimit && inLevel < kBenchWarmUp; ++frame) {
        if (window != nullptr) {
            window->PollEvents();
        }
        engine::Engine::Step(kHeadlessStep);
        if (renderer != nullptr) {
            // Start-up's scene draws only the sky: the cost of a frame with nothing in it.
            const bool nothingDrawn = engine::SceneManager::GetActiveScene().buildIndex() == 0;
            const auto begin = std::chrono::steady_clock::now();
            const glm::ivec2 size = window->drawableSize();
            renderer->Render(size.x, size.y);
            window->SwapBuffers();
            if (nothingDrawn) {
                // Includes the buffer swap, as the bench's own render time does, so the two can be
                // compared.
                empty.Add(Milliseconds(std::chrono::steady_clock::now() - begin));
            }
        }
        if (engine::Application::isQuitRequested()) {
            // Quitting during the warm-up counts as not reaching the level, and RunBench then
            // returns 1.
            return false;
        }
        // Leaving the level sets the count back to 0, so frames from two separate visits do not
        // add up.
        inLevel =
            engine::SceneManager::GetActiveScene().buildIndex() == kGameScene ? inLevel + 1 : 0;
    }
    return inLevel >= kBenchWarmUp;
}

// Warms up, measures a fixed number of steps and prints one JSON report. It steps by kHeadlessStep
// with or without a window, so both kinds of run simulate the same length of driving. The window
// and renderer pointers are declared before the session, so the scenes are destroyed while both
// still exist.
int AppRunner::RunBench() {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    if (!options_.headless) {
        window = OpenWindow(options_);
        if (window == nullptr) {
            return 1;
        }
        renderer = std::make_unique<GlRenderer>();
        std::string error;
        if (!renderer->Initialize(&error)) {
            std::fprintf(stderr, "busgame: OpenGL renderer failed: %s\n", error.c_str());
            return 1;
        }
    }
    engine::ScriptedInput input;
    const glm::ivec2 screen =
        window != nullptr ? window->windowSize() : glm::ivec2(options_.width, options_.height);
    input.SetScreenSize(screen.x, screen.y);
    GameSession session(input, content_.Levels().City(),
                        {.autopilot = true, .audioDevice = false, .firstScene = FirstScene()});
    if (window != nullptr) {
        engine::UiRenderer::Install();
    }
    session.Start();
    // No frames are left out here, unlike the 120 of the headless statistics: the empty scene is
    // only drawn at the very start.
    engine::FrameStats empty(0);
    if (!WarmUpBench(window.get(), renderer.get(), empty)) {
        std::fprintf(stderr, "busgame: the bench never reached a level\n");
        return 1;
    }

    const long frames = options_.frames.value_or(kBenchFrames);
    // A negative frame count becomes 0 before the cast, which would otherwise turn it into a huge
    // size.
    BenchReport report(static_cast<size_t>(std::max(0L, frames)));
    // Profiling starts after the warm-up, so loading and the first 20 s of the level are not in
    // the numbers.
    engine::HookProfiler::Start(IsTraffic);
    engine::Engine::SetProfiling(true);
    using Clock = std::chrono::steady_clock;
    // Read once the report exists, so building it is not counted.
    const long allocationsBefore = engine::CountingAllocator::Count();
    for (long frame = 0; frame < frames; ++frame) {
        if (window != nullptr) {
            window->PollEvents();
        }
        // The clock starts after the events are polled, so handling them is not part of the frame
        // time.
        const auto begin = Clock::now();
        engine::Engine::Step(kHeadlessStep);
        const auto stepped = Clock::now();
        if (renderer != nullptr) {
            const glm::ivec2 size = window->drawableSize();
            renderer->Render(size.x, size.y);
            window->SwapBuffers();
        }
        const auto end = Clock::now();
        BenchReport::Sample sample{};
        sample[BenchReport::Frame] = Milliseconds(end - begin);
        sample[BenchReport::Render] = Milliseconds(end - stepped);
        // The system times are taken every frame, whether or not they turn out to be zero, so that
        // each sample covers its own frame.
        sample[BenchReport::Autopilot] =
            engine::Engine::TakeSystemSeconds(session.autopilot()) * 1000.0;
        sample[BenchReport::Ui] = engine::Engine::TakeSystemSeconds(session.ui()) * 1000.0;
        // Instance is asked for only when a physics world exists; otherwise physics counts as 0.
        sample[BenchReport::Physics] =
            engine::PhysicsWorld::Exists()
                ? engine::Engine::TakeSystemSeconds(engine::PhysicsWorld::Instance()) * 1000.0
                : 0.0;
        sample[BenchReport::Traffic] = engine::HookProfiler::TakeSeconds() * 1000.0;
        // The game's share is the step without the autopilot, which belongs to the bench and not
        // to normal play. A step of 5 ms with 1 ms of autopilot leaves 4 ms.
        sample[BenchReport::Game] = Milliseconds(stepped - begin) - sample[BenchReport::Autopilot];
        // What is left of the game's share for other work: of 4 ms, with 1.5 for physics, 1 for
        // traffic and 0.5 for the interface, 1 ms remains. The parts are measured separately and
        // can add up to slightly more than the whole, so the rest is kept from going below 0.
        sample[BenchReport::Update] =
            std::max(0.0, sample[BenchReport::Game] - sample[BenchReport::Physics] -
                              sample[BenchReport::Traffic] - sample[BenchReport::Ui]);
        report.Add(sample);
        if (engine::Application::isQuitRequested()) {
            break;
        }
    }
    // Read before the report's text is built, so those allocations stay out. The figure is the
    // total for the measured frames, not a count per frame.
    const long allocations = engine::CountingAllocator::Count() - allocationsBefore;
    engine::Engine::SetProfiling(false);
    engine::HookProfiler::Stop();

    BenchReport::Run run;
    run.mode = window != nullptr ? "window" : "headless";
    run.trafficScale = options_.trafficScale;
    run.quality = engine::RenderQuality::Name(engine::RenderQuality::Current().level);
    run.objects = LiveObjects();
    run.allocations = allocations;
    // Draw calls come from the last frame drawn, not from a sum or an average, and are 0 without a
    // renderer.
    run.drawCalls = renderer != nullptr ? renderer->lastFrame().drawCalls : 0;
    run.shadowDrawCalls = renderer != nullptr ? renderer->lastFrame().shadowDrawCalls : 0;
    run.peakRssKb = PeakRssKb();
    // The median, so a few slow frames at start-up hardly move it. A headless bench draws nothing
    // and has no samples here.
    run.emptyRenderMs = empty.Summarize().p50;
    std::printf("%s\n", report.Json(run).c_str());
    std::fflush(stdout);
    return 0;
}
