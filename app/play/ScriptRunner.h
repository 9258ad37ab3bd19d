#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/play/Script.h"
#include "engine/input/Key.h"

namespace engine {
class ScriptedInput;
}

// Plays a Script against the running game: presses controls through the scripted input, clicks
// buttons by object name and advances frames at a fixed step. A failed command stops the run.
class ScriptRunner {
public:
    // The current value of a state key as text, or nothing for an unknown key.
    using StateReader = std::function<std::optional<std::string>(const std::string&)>;

    // With `realTime`, frames are spaced `step` apart on the wall clock instead of run flat out.
    ScriptRunner(engine::ScriptedInput& input, StateReader state, float step, bool realTime = false)
        : input_(input), state_(std::move(state)), step_(step), realTime_(realTime) {}

    // Runs every command. Returns 0, or 3 after printing why a command failed.
    int Run(const Script& script);

private:
    // One command; false once it has failed and said why.
    bool Execute(const Script::Command& c);
    bool Click(const Script::Command& c);
    // A press and release in the middle of the screen.
    void Tap();
    void PressAndRelease(engine::Key key);
    bool SetHeld(const Script::Command& c, bool pressed);
    bool Turn(const Script::Command& c);
    bool Expect(const Script::Command& c);
    // Steps until the state key has the value, at most the command's seconds.
    bool Until(const Script::Command& c);
    void ListButtons();
    // Reports focus or minimising as the window would, then runs the frame that hears it.
    void WindowEvent(const std::string& event);

    void Frames(long count);
    // Whole frames covering `seconds` of game time.
    long FramesFor(double seconds) const;
    bool Fail(const Script::Command& command, const std::string& message);

    engine::ScriptedInput& input_;
    StateReader state_;
    float step_;
    bool realTime_;
};
