// The game screen played by the real program headless: pause, pop-ups, shortcut keys, leaving
// the window, losing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MissionRewards.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The time of the first leg of the first route, as the shipped data gives it ("85.00").
std::string FirstLegTime() {
    std::ifstream in(std::string(BUSGAME_DATA_DIR) + "/packs.json");
    const nlohmann::json packs = nlohmann::json::parse(in);
    const double time =
        packs.at("packs").at(0).at("levels").at(0).at("legs").at(1).at("time").get<double>();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", time);
    return text;
}

// From the menu into the tutorial level; its welcome pop-up is up and the clock stands.
std::string IntoFirstLevel() {
    return "click PlayButton\nclick LevelButton0\nwait 1.5\ntap\nuntil scene 2 5\n"
           "expect popup TUTORIAL\nexpect paused true\nexpect legTimeLeft " +
           FirstLegTime() + "\n";
}

int RunScript(const fs::path& folder, const std::string& steps, std::string* out) {
    const char* binary = std::getenv("BUSGAME_BINARY");
    if (binary == nullptr) {
        return -1;
    }
    std::ofstream(folder / "script.txt") << IntoFirstLevel() << steps;
    // The scripts drive the bus blind; the streets' cars would stand in its way at random. A
    // fixed seed sends the trains over the crossing the bus drives back and forth over at the
    // same moments in every run (with some, a train catches the bus on the track).
    const std::string command = std::string("'") + binary +
                                "' --headless --traffic-scale 0 --seed 2 --save '" +
                                (folder / "save.db").string() + "' --script '" +
                                (folder / "script.txt").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out->append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GameScreen, PauseMeansPausedAndKeysActOnlyOnWhatTheyReach) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    struct Case {
        const char* what;
        std::string steps;  // every expectation must hold (exit 0)
    };
    const Case cases[] = {
        {"the pause button under a pop-up pauses for real: the clock stands, resume runs it",
         "click PauseButton\nexpect panel GAME_SCREEN_PAUSE\nexpect paused true\nwait 2\n"
         "expect legTimeLeft " +
             FirstLegTime() +
             "\nclick ResumeButton\nexpect paused false\n"
             "expect panel GAME_SCREEN_CONTROLS\nwait 1\nexpect popup NONE\n"},
        {"P under the pop-up's shade presses nothing",
         "key p\nexpect panel GAME_SCREEN_CONTROLS\nexpect popup TUTORIAL\nexpect paused true\n"},
        {"Escape closes the pop-up and does nothing else",
         "key escape\nexpect popup NONE\nexpect paused false\nexpect panel GAME_SCREEN_CONTROLS\n"},
        // The lesson's pages: Enter turns them, and on the last before the doors lesson it
        // closes the pop-up.
        {"Enter presses the pop-up's button and opens no doors",
         "key enter\nexpect popup TUTORIAL\nkey enter\nexpect popup TUTORIAL\nkey enter\n"
         "expect popup NONE\nexpect paused false\nexpect panel GAME_SCREEN_CONTROLS\n"},
        {"P toggles the pause screen",
         "key escape\nkey p\nexpect panel GAME_SCREEN_PAUSE\nexpect paused true\nkey p\n"
         "expect panel GAME_SCREEN_CONTROLS\nexpect paused false\n"},
        {"Escape on the pause screen resumes; on the driving screen it does nothing",
         "key escape\nkey p\nkey escape\nexpect panel GAME_SCREEN_CONTROLS\nexpect paused false\n"
         "key escape\nexpect panel GAME_SCREEN_CONTROLS\nexpect paused false\n"},
        {"P under the loading screen presses nothing",
         "key escape\nkey p\nclick MenuButton\nframes 2\nkey p\nexpect panel GAME_SCREEN_PAUSE\n"
         "expect paused true\nexpect scene 2\n"},
        // Leaving the window acts as the pause key, never as resume.
        {"focus lost while driving shows the pause screen, and it stays when focus is back",
         "key escape\nwindow focuslost\nexpect panel GAME_SCREEN_PAUSE\nexpect paused true\n"
         "window focusgained\nwait 1\nexpect panel GAME_SCREEN_PAUSE\nexpect paused true\n"},
        {"minimised while driving: paused, and restoring does not resume",
         "key escape\nwindow minimised\nexpect panel GAME_SCREEN_PAUSE\nwindow restored\nwait 1\n"
         "expect panel GAME_SCREEN_PAUSE\nexpect paused true\n"},
        {"focus lost under the pop-up pauses once the pop-up has closed",
         "window focuslost\nexpect panel GAME_SCREEN_CONTROLS\nexpect popup TUTORIAL\n"
         "key escape\nexpect popup NONE\nexpect panel GAME_SCREEN_PAUSE\nexpect paused true\n"},
        {"focus lost on the menu changes nothing",
         "key escape\nkey p\nclick MenuButton\nwait 1.3\ntap\nuntil scene 1 5\n"
         "window focuslost\nwait 0.5\nexpect scene 1\nexpect panel MAIN_MENU_TUTORIAL\n"
         "expect popup NONE\n"},
    };
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-keys-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string out;
        EXPECT_EQ(RunScript(folder, c.steps, &out), 0) << c.what << "\n" << out;
    }
    fs::remove_all(folder);
}

// Six mistakes on an easy route (five allowed): full brakes from speed, reversing back each time
// to stay on the district's streets, until the leg's time runs out too.
TEST(GameScreen, TooManyMistakesLoseTheRouteAndTryAgainRestartsIt) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    std::string steps = "key escape\n";
    for (int i = 0; i < 6; ++i) {
        steps +=
            "holdkey W\nwait 9\nreleasekey W\n"
            "holdkey LeftShift\nholdkey S\nwait 2.5\nreleasekey S\nreleasekey LeftShift\n"
            "wait 0.5\nholdkey S\nwait 14\nreleasekey S\nholdkey W\nwait 0.8\nreleasekey W\n"
            "wait 0.5\n";
    }
    steps +=
        "until loseShown true 5\nexpect panel GAME_SCREEN_LOSE\nexpect mistakes 6\n"
        "wait 2\nexpect mistakes 6\n"
        "click RetryButton\nwait 0.5\ntap\nframes 2\nexpect loseShown false\n"
        "expect panel GAME_SCREEN_CONTROLS\nexpect mistakes 0\nexpect levelState InGame\n"
        "expect paused false\n";
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-lose-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string out;
    EXPECT_EQ(RunScript(folder, steps, &out), 0) << out;
    // The lost route paid nothing; only the missions met on the way (a speed reached) did.
    int code = 0;
    const std::string dump =
        RunProgram("--save '" + (folder / "save.db").string() + "' --dump-save", &code);
    const auto value = [&dump](const std::string& key) {
        const size_t at = dump.find(key + "=");
        return at == std::string::npos
                   ? std::string()
                   : dump.substr(at + key.size() + 1, dump.find('\n', at) - at - key.size() - 1);
    };
    EXPECT_EQ(std::strtol(value("Money").c_str(), nullptr, 10),
              PlayedMissionGold(value("MissionSaveData"), MissionRewards()))
        << dump;
    fs::remove_all(folder);
}
