#include "Script.h"

#include <gtest/gtest.h>

#include "ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

TEST(Script, ParsesEveryCommandAndSkipsComments) {
    std::string error;
    auto script = Script::Parse(
        "# a session\n"
        "click PlayButton\n"
        "\n"
        "tap   # in the middle\n"
        "key escape\n"
        "hold Gas\n"
        "release Gas\n"
        "wait 0.5\n"
        "frames 10\n"
        "expect scene 2\n"
        "until panel MAIN_MENU 3\n"
        "buttons\n"
        "holdkey LeftShift\n"
        "releasekey down\n",
        error);
    ASSERT_TRUE(script) << error;
    using Kind = Script::Command::Kind;
    std::vector<Kind> kinds;
    for (const auto& c : script->commands) {
        kinds.push_back(c.kind);
    }
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Click, Kind::Tap, Kind::Key, Kind::Hold, Kind::Release,
                                 Kind::Wait, Kind::Frames, Kind::Expect, Kind::Until, Kind::Buttons,
                                 Kind::HoldKey, Kind::ReleaseKey}));
    EXPECT_EQ(script->commands[0].name, "PlayButton");
    EXPECT_EQ(script->commands[0].line, 2);
    EXPECT_DOUBLE_EQ(script->commands[5].seconds, 0.5);
    EXPECT_EQ(script->commands[6].frames, 10);
    EXPECT_EQ(script->commands[8].value, "MAIN_MENU");
    EXPECT_DOUBLE_EQ(script->commands[8].seconds, 3.0);
    EXPECT_EQ(script->commands[10].name, "LeftShift");
    EXPECT_EQ(script->commands[11].name, "down");
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "line 1: unknown command 'jump'"},
        {"tap\nclick", "line 2: click needs one name"},
        {"click A B", "line 1: click needs one name"},
        {"wait soon", "line 1: wait needs a number of seconds"},
        {"wait -1", "line 1: wait needs a number of seconds"},
        {"frames 1.5", "line 1: frames needs a whole number"},
        {"key hyperspace", "line 1: key needs a key name, for example key escape"},
        {"holdkey", "line 1: holdkey needs a key name, for example holdkey escape"},
        {"releasekey Down Up",
         "line 1: releasekey needs a key name, for example releasekey escape"},
        {"holdkey warp", "line 1: holdkey needs a key name, for example holdkey escape"},
        {"expect scene", "line 1: expect needs a state key and a value"},
        {"until scene 2 x", "line 1: until needs a state key, a value and a number of seconds"},
        {"tap now", "line 1: tap takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptRunner, HoldkeyKeepsAKeyDownUntilReleasekey) {
    engine::Engine::Shutdown();
    engine::ScriptedInput input;
    engine::InputSystem system{input};
    engine::Engine::AddSystem(&system);
    // The state key "s" reads whether S is held in the current frame.
    ScriptRunner runner(
        input,
        [](const std::string& key) -> std::optional<std::string> {
            if (key != "s") {
                return std::nullopt;
            }
            return engine::Input::GetKey(engine::Key::S) ? "held" : "up";
        },
        1.0f / 60.0f);
    std::string error;
    auto script = Script::Parse(
        "holdkey S\n"
        "frames 1\n"
        "expect s held\n"
        "wait 1\n"
        "expect s held\n"
        "releasekey s\n"
        "frames 1\n"
        "expect s up\n"
        "key S\n"  // a press for one frame only
        "expect s up\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(runner.Run(*script), 0);
    engine::Engine::RemoveSystem(&system);
    engine::Input::Reset();
    engine::Engine::Shutdown();
}
