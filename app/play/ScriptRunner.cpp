#include "app/play/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogText.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiSystem.h"

void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count; ++i) {
        engine::Engine::Step(step_);
    }
}

bool ScriptRunner::Fail(const Script::Command& command, const std::string& message) {
    // Names come from the script and values from the game's state: printed bounded and escaped.
    std::fprintf(stderr, "busgame: script line %d: %s\n", command.line,
                 engine::LogText::Printable(message).c_str());
    return false;
}

int ScriptRunner::Run(const Script& script) {
    using Kind = Script::Command::Kind;
    for (const Script::Command& c : script.commands) {
        bool ok = true;
        switch (c.kind) {
            case Kind::Click: {
                engine::Button* button = engine::UiSystem::FindButton(c.name);
                if (button == nullptr) {
                    ok = Fail(c, "no active, interactable button named " + c.name);
                    break;
                }
                button->Click();
                Frames(1);  // what the click asked for (a scene load) happens at the frame's end
                break;
            }
            case Kind::Tap: {
                glm::vec2 middle(engine::Input::screenWidth() / 2.0f,
                                 engine::Input::screenHeight() / 2.0f);
                input_.PointerDown(middle);
                Frames(1);
                input_.PointerUp(middle);
                Frames(2);
                break;
            }
            case Kind::Key: {
                engine::Key key = *engine::ParseKey(c.name);
                input_.PressKey(key);
                Frames(1);
                input_.ReleaseKey(key);
                Frames(1);
                break;
            }
            case Kind::HoldKey:
                // Held from the next frame on, until releasekey.
                input_.PressKey(*engine::ParseKey(c.name));
                break;
            case Kind::ReleaseKey:
                input_.ReleaseKey(*engine::ParseKey(c.name));
                break;
            case Kind::Hold:
            case Kind::Release: {
                engine::HoldButton* control = engine::UiSystem::FindHoldButton(c.name);
                if (control == nullptr) {
                    ok = Fail(c, "no active hold control named " + c.name);
                    break;
                }
                control->SetPressed(c.kind == Kind::Hold);
                break;
            }
            case Kind::Wait:
                Frames(static_cast<long>(std::ceil(c.seconds / step_ - 1e-6)));
                break;
            case Kind::Frames:
                Frames(c.frames);
                break;
            case Kind::Expect: {
                std::optional<std::string> actual = state_(c.name);
                if (!actual) {
                    ok = Fail(c, "unknown state key " + c.name);
                } else if (*actual != c.value) {
                    ok = Fail(c, "expected " + c.name + " " + c.value + ", got " + *actual);
                }
                break;
            }
            case Kind::Until: {
                long limit = static_cast<long>(std::ceil(c.seconds / step_ - 1e-6));
                std::optional<std::string> actual = state_(c.name);
                if (!actual) {
                    ok = Fail(c, "unknown state key " + c.name);
                    break;
                }
                for (long frame = 0; *actual != c.value && frame < limit; ++frame) {
                    Frames(1);
                    actual = state_(c.name);
                }
                if (*actual != c.value) {
                    ok = Fail(c, c.name + " did not become " + c.value + " within " +
                                     std::to_string(c.seconds) + " s; it is " + *actual);
                }
                break;
            }
            case Kind::Buttons:
                for (engine::Button* button : engine::UiSystem::InteractableButtons()) {
                    std::printf("%s\n", button->gameObject().name.c_str());
                }
                std::fflush(stdout);
                break;
        }
        if (!ok) {
            return 3;
        }
    }
    return 0;
}
