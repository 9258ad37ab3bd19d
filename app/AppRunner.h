#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/CommandLine.h"
#include "app/play/Script.h"
#include "content/GameContent.h"

class GlRenderer;
class Window;
namespace engine {
class FrameStats;
class ScriptedInput;
}  // namespace engine

// Runs the program as the flags ask: headless frames, a windowed session, or one screenshot.
class AppRunner {
public:
    explicit AppRunner(CommandLine::Options options) : options_(std::move(options)) {}

    // The process exit code.
    int Run();

private:
    // Reads the script, the data and the save and sets up the scenes; an exit code on failure.
    int Prepare();
    std::string SavePath() const;
    // The scene the run opens with: the traffic test scene when asked for, else the game's first.
    int FirstScene() const;
    // Steps until start-up has handed over to the first real scene and its components started.
    void WaitForStartUp();
    // Plays the script after start-up; its exit code.
    int RunScript(engine::ScriptedInput& input);
    int RunHeadless();
    // The --bench run: warm-up into a level, then the measured frames; the exit code.
    int RunBench();
    // Steps (and draws, with a window) until a level has been driven a while; false if none came.
    // With a window, `empty` gets the drawing time of each frame with nothing in the scene.
    bool WarmUpBench(Window* window, GlRenderer* renderer, engine::FrameStats& empty);
    int RunWindowed();
    // Writes every sound of the game to `folder` as WAV files, to listen to and measure.
    static int RenderSounds(const std::string& folder);
    // The window's frame loop, or the frames before the screenshot; the exit code.
    int RunWindowFrames(Window& window, GlRenderer& renderer, bool screenshot);
    // Renders one frame off screen into the PNG file the flags name; the exit code.
    int WriteScreenshot(GlRenderer& renderer, glm::ivec2 size) const;
    // Frames to run before stopping (or taking the screenshot); negative means no limit.
    long FrameLimit(float step) const;

    CommandLine::Options options_;
    std::optional<Script> script_;
    GameContent content_;
};
