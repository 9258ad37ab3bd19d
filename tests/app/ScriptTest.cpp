/*
 * Tests the play scripts from text to effect: parsing, loading from disk and running against a
 * small engine. Parsing yields a list of commands with their line numbers, or an error that names
 * the line; loading adds checks on the file itself. The runner then carries out the commands
 * against scripted input and reads state through a callback supplied by the test. Systems in the
 * runner tests are local objects registered with the engine by pointer, so they must be removed
 * before the test returns.
 */
#include "app/play/Script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/play/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpringDial.h"
#include "engine/ui/UiSystem.h"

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
        "releasekey down\n"
        "turn SteeringWheel -67.5\n"
        "window minimised\n",
        error);
    ASSERT_TRUE(script) << error;
    using Kind = Script::Command::Kind;
    std::vector<Kind> kinds;
    for (const auto& c : script->commands) {
        kinds.push_back(c.kind);
    }
    // The parentheses around the vector keep the preprocessor from taking the commas in its braces
    // as macro arguments. Comments and blank lines give no command, so the list has one entry for
    // each remaining line.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Click, Kind::Tap, Kind::Key, Kind::Hold, Kind::Release,
                                 Kind::Wait, Kind::Frames, Kind::Expect, Kind::Until, Kind::Buttons,
                                 Kind::HoldKey, Kind::ReleaseKey, Kind::Turn, Kind::Window}));
    EXPECT_EQ(script->commands[0].name, "PlayButton");
    EXPECT_EQ(script->commands[0].line, 2);
    EXPECT_DOUBLE_EQ(script->commands[5].seconds, 0.5);
    EXPECT_EQ(script->commands[6].frames, 10);
    // An `until` command keeps its value as text and its time limit separately, here "MAIN_MENU"
    // and 3 seconds.
    EXPECT_EQ(script->commands[8].value, "MAIN_MENU");
    EXPECT_DOUBLE_EQ(script->commands[8].seconds, 3.0);
    EXPECT_EQ(script->commands[10].name, "LeftShift");
    EXPECT_EQ(script->commands[11].name, "down");
    EXPECT_EQ(script->commands[12].name, "SteeringWheel");
    EXPECT_DOUBLE_EQ(script->commands[12].degrees, -67.5);
    EXPECT_EQ(script->commands[13].name, "minimised");
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so a change of wording must be made here too. A wrong number is
    // quoted at the end of the message, while a missing one leaves the quote out. Verbs are case
    // sensitive: "Click" is unknown.
    const Case cases[] = {
        {"jump", "line 1: unknown command 'jump'"},
        {"tap\nclick", "line 2: click needs one name"},
        {"click A B", "line 1: click needs one name"},
        {"wait soon", "line 1: wait needs a number of seconds from 0 to 86400, not 'soon'"},
        {"wait -1", "line 1: wait needs a number of seconds from 0 to 86400, not '-1'"},
        {"wait nan", "line 1: wait needs a number of seconds from 0 to 86400, not 'nan'"},
        {"wait inf", "line 1: wait needs a number of seconds from 0 to 86400, not 'inf'"},
        {"tap\n\nwait 1e300",
         "line 3: wait needs a number of seconds from 0 to 86400, not '1e300'"},
        {"wait 86400.01", "line 1: wait needs a number of seconds from 0 to 86400, not '86400.01'"},
        {"wait", "line 1: wait needs a number of seconds from 0 to 86400"},
        {"frames 1.5", "line 1: frames needs a whole number from 0 to 5184000, not '1.5'"},
        {"frames 5184001", "line 1: frames needs a whole number from 0 to 5184000, not '5184001'"},
        {"frames 99999999999999999999",
         "line 1: frames needs a whole number from 0 to 5184000, not '99999999999999999999'"},
        {"key hyperspace", "line 1: key needs a key name, for example key escape"},
        {"holdkey", "line 1: holdkey needs a key name, for example holdkey escape"},
        {"releasekey Down Up",
         "line 1: releasekey needs a key name, for example releasekey escape"},
        {"holdkey warp", "line 1: holdkey needs a key name, for example holdkey escape"},
        {"expect scene", "line 1: expect needs a state key and a value"},
        {"until scene 2 x",
         "line 1: until needs a state key, a value and a number of seconds from 0 to 86400, "
         "not 'x'"},
        {"until scene 2 1e300",
         "line 1: until needs a state key, a value and a number of seconds from 0 to 86400, "
         "not '1e300'"},
        {"until scene 2 -3",
         "line 1: until needs a state key, a value and a number of seconds from 0 to 86400, "
         "not '-3'"},
        {"until scene 2",
         "line 1: until needs a state key, a value and a number of seconds from 0 to 86400"},
        // What the script says is echoed without its terminal controls, and cut.
        {"\x1b]0;owned\x07\x1b[2J", "line 1: unknown command '\\x1b]0;owned\\x07\\x1b[2J'"},
        {"go\x9bnow", "line 1: unknown command 'go\\x9bnow'"},
        {"tap now", "line 1: tap takes no arguments"},
        // Every verb's own row: its words, its count and its message.
        {"hold", "line 1: hold needs one name"},
        {"release Gas Brake", "line 1: release needs one name"},
        {"buttons all", "line 1: buttons takes no arguments"},
        {"frames", "line 1: frames needs a whole number from 0 to 5184000"},
        {"key escape now", "line 1: key needs a key name, for example key escape"},
        {"expect scene 2 3", "line 1: expect needs a state key and a value"},
        {"Click Play", "line 1: unknown command 'Click'"},
        {"turn SteeringWheel",
         "line 1: turn needs a name and a number of degrees from -360 to 360"},
        {"turn SteeringWheel left",
         "line 1: turn needs a name and a number of degrees from -360 to 360, not 'left'"},
        {"turn SteeringWheel 360.5",
         "line 1: turn needs a name and a number of degrees from -360 to 360, not '360.5'"},
        {"turn SteeringWheel -1e400",
         "line 1: turn needs a name and a number of degrees from -360 to 360, not '-1e400'"},
        {"turn SteeringWheel nan",
         "line 1: turn needs a name and a number of degrees from -360 to 360, not 'nan'"},
        {"window", "line 1: window needs focuslost, focusgained, minimised or restored"},
        {"window closed", "line 1: window needs focuslost, focusgained, minimised or restored"},
        {"window focuslost now",
         "line 1: window needs focuslost, focusgained, minimised or restored"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, LoadsOnlyARegularFileOfBoundedSize) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs side by side from sharing a folder.
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-script-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is used.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* error;  // empty: loads
    };
    // The limit is inclusive: kMaxBytes - 1 characters and a newline make exactly kMaxBytes and
    // load, while one more byte is refused. /dev/zero has no end, so it has to be turned away by
    // its type and not by reading it.
    const Case cases[] = {
        {write("ok.txt", "tap\nwait 1\n"), ""},
        {write("full.txt", std::string(Script::kMaxBytes - 1, '#') + "\n"), ""},
        {write("large.txt", std::string(Script::kMaxBytes, '#') + "\n"), "is larger than 4 MB"},
        {folder.string(), "is a folder, not a script file"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},  // opening it must not wait for a writer
        {(folder / "missing.txt").string(), "cannot be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool loaded = Script::Load(c.path, error).has_value();
        EXPECT_EQ(loaded, std::string(c.error).empty()) << c.path;
        // A successful load must leave the error empty, which this checks with the same
        // comparison.
        EXPECT_EQ(error, c.error) << c.path;
    }
    std::string error;
    // An unknown word of 100 characters is cut to its first 60, followed by its full length, so a
    // bad file cannot flood the message.
    EXPECT_FALSE(Script::Load(write("long.txt", std::string(100, 'z')), error));
    EXPECT_EQ(error, "line 1: unknown command '" + std::string(60, 'z') + "... (100 characters)'");
    fs::remove_all(folder);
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
                // An empty answer tells the runner that the key is unknown, as opposed to a key
                // with some other value.
                return std::nullopt;
            }
            return engine::Input::GetKey(engine::Key::S) ? "held" : "up";
        },
        1.0f / 60.0f);
    std::string error;
    // A hold shows up in the input only once a frame has run, hence the `frames 1` before the
    // first check. The one second wait is 60 frames at this step and proves that the key stays
    // down. Key names ignore case, as S is pressed and s released. The last press is over by the
    // time the script reads it, so the key is up again.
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
    // The engine must let go of the system before the local object goes out of scope, or a later
    // frame would reach a dead pointer.
    engine::Engine::RemoveSystem(&system);
    engine::Input::Reset();
    engine::Engine::Shutdown();
}

// `turn` holds a dial as a hand would until `release`; it fails on anything that is no dial.
TEST(ScriptRunner, TurnHoldsADialUntilReleased) {
    engine::Engine::Shutdown();
    engine::ScriptedInput input;
    engine::InputSystem system{input};
    engine::UiSystem ui;
    engine::Engine::AddSystem(&system);
    engine::Engine::AddSystem(&ui);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::GameObject::Create("SteeringWheel");
    object->transform().SetParent(&canvas->transform(), false);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::HoldButton>();
    auto* dial = object->AddComponent<engine::SpringDial>();
    // The dial's own limit is narrower than the -360 to 360 that a script may ask for, so -200
    // parses but stops at -90.
    dial->maxTurn = 90.0f;
    // The pedal can be held but has no dial, which makes it a target that exists and still cannot
    // be turned.
    engine::GameObject* pedal = engine::GameObject::Create("Gas");
    pedal->transform().SetParent(&canvas->transform(), false);
    pedal->AddComponent<engine::RectTransform>();
    pedal->AddComponent<engine::HoldButton>();
    ScriptRunner runner(
        input,
        [dial](const std::string& key) -> std::optional<std::string> {
            if (key != "turn") {
                return std::nullopt;
            }
            // Rounding lets a dial resting at 44.99 read as "45", where plain truncation would
            // give "44". Going through an integer also turns a tiny negative rest into "0".
            return std::to_string(static_cast<int>(std::lround(dial->turn())));
        },
        1.0f / 60.0f);
    std::string error;
    // After a second the dial is still at 45, so holding it works against its spring. The next
    // turn needs no release in between and reaches the limit within one frame. Only the release
    // lets the dial return to 0.
    auto script = Script::Parse(
        "turn SteeringWheel 45\n"
        "wait 1\n"
        "expect turn 45\n"
        "turn SteeringWheel -200\n"
        "frames 1\n"
        "expect turn -90\n"
        "release SteeringWheel\n"
        "wait 1\n"
        "expect turn 0\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(runner.Run(*script), 0);
    // Both scripts parse, since a parser cannot know which objects exist; the failure appears when
    // they run, as exit code 3. The first name lacks a dial and the second matches no object.
    for (const char* wrong : {"turn Gas 10\n", "turn Nothing 10\n"}) {
        auto bad = Script::Parse(wrong, error);
        ASSERT_TRUE(bad) << error;
        EXPECT_EQ(runner.Run(*bad), 3) << wrong;
    }
    // Both systems leave the engine while they and the input they read are still alive.
    engine::Engine::RemoveSystem(&ui);
    engine::Engine::RemoveSystem(&system);
    engine::Input::Reset();
    engine::Engine::Shutdown();
}
