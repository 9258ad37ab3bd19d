/*
 * Carries out parsed commands in order against the running engine. Game time moves only through
 * Frames, which click, tap, key, wait, frames, until and window use; the other commands change or
 * read state between frames, so several in a row act at the same moment of the game. Controls are
 * looked up by name when their command runs, which lets a script use what an earlier command
 * brought up. A failure travels as false from Fail through Execute to Run, which turns it into the
 * exit code.
 */
#include "app/play/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogText.h"
#include "engine/net/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"
#include "engine/ui/UiSystem.h"

void ScriptRunner::Frames(long count) {
    const auto begin = std::chrono::steady_clock::now();
    const auto step = std::chrono::duration<double>(step_);
    for (long i = 0; i < count; ++i) {
        engine::Engine::Step(step_);
        // Each deadline is measured from the start of the call, so oversleeping does not add up:
        // with a step of 0.25 s, the third frame ends at 0.75 s. A frame that is already late does
        // not sleep.
        if (realTime_) {
            std::this_thread::sleep_until(
                begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            step * static_cast<double>(i + 1)));
        }
    }
}

// Always returns false, so a command can report and fail in one return statement.
bool ScriptRunner::Fail(const Script::Command& command, const std::string& message) {
    // Names come from the script and values from the game's state: printed bounded and escaped.
    std::fprintf(stderr, "busgame: script line %d: %s\n", command.line,
                 engine::LogText::Printable(message).c_str());
    return false;
}

long ScriptRunner::FramesFor(double seconds) const {
    // Rounds up, so the frames cover at least the time asked for, bar a tiny tolerance. That
    // tolerance keeps a division landing just above a whole number from costing an extra frame.
    // With a step of 0.25, 0.6 s is 2.4 and gives 3 frames, 0.5 s gives 2, and 0 s gives none.
    return static_cast<long>(std::ceil(seconds / step_ - 1e-6));
}

int ScriptRunner::Run(const Script& script) {
    for (const Script::Command& c : script.commands) {
        if (!Execute(c)) {
            return 3;
        }
    }
    return 0;
}

bool ScriptRunner::Execute(const Script::Command& c) {
    using Kind = Script::Command::Kind;
    switch (c.kind) {
        case Kind::Click:
            return Click(c);
        case Kind::Tap:
            Tap();
            return true;
        case Kind::Key:
            // The parser has already refused names ParseKey does not know, so the result holds a
            // key.
            PressAndRelease(*engine::ParseKey(c.name));
            return true;
        case Kind::HoldKey:
            // Held from the next frame on, until releasekey.
            input_.PressKey(*engine::ParseKey(c.name));
            return true;
        case Kind::ReleaseKey:
            input_.ReleaseKey(*engine::ParseKey(c.name));
            return true;
        case Kind::Hold:
        case Kind::Release:
            return SetHeld(c, c.kind == Kind::Hold);
        case Kind::Turn:
            return Turn(c);
        case Kind::Wait:
            Frames(FramesFor(c.seconds));
            return true;
        case Kind::Frames:
            Frames(c.frames);
            return true;
        case Kind::Expect:
            return Expect(c);
        case Kind::Until:
            return Until(c);
        case Kind::Buttons:
            ListButtons();
            return true;
        case Kind::Window:
            WindowEvent(c.name);
            return true;
    }
    return true;
}

bool ScriptRunner::Click(const Script::Command& c) {
    engine::Button* button = engine::UiSystem::FindButton(c.name);
    if (button == nullptr) {
        return Fail(c, "no active, interactable button named " + c.name);
    }
    button->Click();
    Frames(1);  // what the click asked for (a scene load) happens at the frame's end
    return true;
}

void ScriptRunner::Tap() {
    glm::vec2 middle(engine::Input::screenWidth() / 2.0f, engine::Input::screenHeight() / 2.0f);
    input_.PointerDown(middle);
    // The frame between down and up lets the game see the pointer held; without it both would fall
    // between the same two frames.
    Frames(1);
    input_.PointerUp(middle);
    Frames(2);
}

void ScriptRunner::PressAndRelease(engine::Key key) {
    input_.PressKey(key);
    Frames(1);
    input_.ReleaseKey(key);
    Frames(1);
}

// Steps no frame, so the press is felt once a later command advances the game.
bool ScriptRunner::SetHeld(const Script::Command& c, bool pressed) {
    engine::HoldButton* control = engine::UiSystem::FindHoldButton(c.name);
    if (control == nullptr) {
        return Fail(c, "no active hold control named " + c.name);
    }
    control->SetPressed(pressed);
    // Letting go of a dial lets go of its turn too.
    if (auto* dial = control->GetComponent<engine::SpringDial>(); dial != nullptr && !pressed) {
        dial->Release();
    }
    return true;
}

bool ScriptRunner::Turn(const Script::Command& c) {
    engine::HoldButton* control = engine::UiSystem::FindHoldButton(c.name);
    // A missing control and a control without a dial end in the same message.
    auto* dial = control != nullptr ? control->GetComponent<engine::SpringDial>() : nullptr;
    if (dial == nullptr) {
        return Fail(c, "no active dial named " + c.name);
    }
    dial->Hold(static_cast<float>(c.degrees));
    return true;
}

bool ScriptRunner::Expect(const Script::Command& c) {
    std::optional<std::string> actual = state_(c.name);
    if (!actual) {
        return Fail(c, "unknown state key " + c.name);
    }
    // Compares text, not numbers: "1.0" does not match "1".
    if (*actual != c.value) {
        return Fail(c, "expected " + c.name + " " + c.value + ", got " + *actual);
    }
    return true;
}

bool ScriptRunner::Until(const Script::Command& c) {
    const long limit = FramesFor(c.seconds);
    std::optional<std::string> actual = state_(c.name);
    if (!actual) {
        return Fail(c, "unknown state key " + c.name);
    }
    // The value is tested before the first step, so a state already reached costs no frames, and a
    // limit of 0 s is a plain check. With a step of 0.25, 0.6 s allows three frames and so up to
    // four readings.
    for (long frame = 0; *actual != c.value && frame < limit; ++frame) {
        Frames(1);
        actual = state_(c.name);
    }
    if (*actual != c.value) {
        return Fail(c, c.name + " did not become " + c.value + " within " +
                           std::to_string(c.seconds) + " s; it is " + *actual);
    }
    return true;
}

void ScriptRunner::ListButtons() {
    for (engine::Button* button : engine::UiSystem::InteractableButtons()) {
        std::printf("%s\n", button->gameObject().name.c_str());
    }
    // Without the flush, a list written to a pipe could show up after later messages on stderr.
    std::fflush(stdout);
}

void ScriptRunner::WindowEvent(const std::string& event) {
    if (event == "focuslost" || event == "focusgained") {
        engine::Application::SetFocused(event == "focusgained");
    } else {
        engine::Application::SetPaused(event == "minimised");
    }
    Frames(1);
}
