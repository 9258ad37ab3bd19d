// Runs the real program headless with scripted sessions and reads its save back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "TestFolder.h"

#include "engine/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// The code starts at -1, so a run that could not be started is never mistaken for a clean exit
// with 0.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Each test gets its own folder for scripts, captured errors and the save. Run starts a separate
// process every time, so only the files in that folder, above all save.db, carry state from one
// run to the next.
class HeadlessSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("BUSGAME_BINARY");
        // Must come before the assignment, since a std::string cannot be built from a null
        // pointer. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_NE(binary, nullptr) << "BUSGAME_BINARY is not set";
        binary_ = binary;
        folder_ = FreshTestFolder("busgame-e2e");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // program is started on it. Writing the same name again replaces the old text, which the case
    // loops rely on.
    std::string Write(const std::string& name, const std::string& text) {
        fs::path path = folder_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Only names the file and does not create it, so tests can use its existence as proof that a
    // game was started.
    std::string Save() const { return (folder_ / "save.db").string(); }

    // Runs the program with `arguments`, keeping what it prints; `wrapper` runs it (timeout 60).
    Result Run(const std::string& arguments, const std::string& wrapper = "") {
        const fs::path errors = folder_ / "stderr.txt";
        // The shell splits this line, so callers quote the paths inside `arguments` themselves.
        // popen hands back standard output only; standard error goes to a file to keep the two
        // apart.
        std::string command =
            wrapper + " '" + binary_ + "' " + arguments + " 2>'" + errors.string() + "'";
        Result result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return result;
        }
        char buffer[4096];
        size_t n;
        // Reads to the end of the output before waiting for the exit, as a program facing a full
        // pipe would block and never finish. Appending by count keeps zero bytes.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            result.out.append(buffer, n);
        }
        // pclose waits for the command to end, so the error file is complete when it is read
        // below. The status is packed: an exit with 3 arrives as 768 on Linux, and WEXITSTATUS
        // gives the 3 back.
        int status = ::pclose(pipe);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return result;
    }

    std::string binary_;
    fs::path folder_;
};

// The two taps test both sides of the 0.9 s limit: the first comes after 0.4 s and must leave
// scene 1 up, the second after about 1.2 s and must let the level start.
const char* kMenuToGameAndBack =
    R"(# main menu, level select, level 0, loading screen, game, pause, menu
expect scene 1
expect panel MAIN_MENU_TUTORIAL
click PlayButton
expect panel LEVEL_SELECT
click LevelButton0
# the loading screen stays up, paused, for at least 0.9 s and ignores taps meanwhile
wait 0.4
tap
frames 1
expect scene 1
expect paused true
wait 0.8
tap
until scene 2 5
expect levelIndex 0
expect previousScene 0
click TutorialCloseButton
expect paused false
click PauseButton
expect panel GAME_SCREEN_PAUSE
expect paused true
click MenuButton
wait 1.3
tap
until scene 1 5
expect previousScene 2
)";

}  // namespace

TEST_F(HeadlessSessionTest, MenuToGameAndBackIsSavedAndCountsLaunches) {
    std::string script = Write("session.txt", kMenuToGameAndBack);
    Result first =
        Run("--headless --save '" + Save() + "' --script '" + script + "' --print-state");
    ASSERT_EQ(first.code, 0) << first.out;
    // Matched as one unbroken piece of text, so the order of the fields counts as well as their
    // values.
    EXPECT_NE(first.out.find("{\"scene\":1,\"previousScene\":2,\"panel\":\"MAIN_MENU_TUTORIAL\","
                             "\"popup\":\"NONE\",\"paused\":false,\"money\":0,"
                             "\"levelPackIndex\":0,\"levelIndex\":0,"),
              std::string::npos)
        << first.out;

    // A new process reads the file, so this shows what reached the disk and not what the game held
    // in memory.
    Result dump = Run("--save '" + Save() + "' --dump-save");
    ASSERT_EQ(dump.code, 0);
    EXPECT_NE(dump.out.find("AmountOfLogins=1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("LevelSaveData=0#0#0:1|0=1_0_0|1=0_0_0|2=0_0_0|3=0_0_0|4=0_0_0#"
                            "1:1|0=1_0_0|1=0_0_0|2=0_0_0|3=0_0_0|4=0_0_0#"
                            "2:1|0=1_0_0|1=0_0_0|2=0_0_0|3=0_0_0|4=0_0_0\n"),
              std::string::npos)
        << dump.out;
    // The printed state gives money as 0, yet the save must hold no such key.
    EXPECT_EQ(dump.out.find("Money="), std::string::npos);
    // Reading the save is not a launch.
    EXPECT_EQ(Run("--save '" + Save() + "' --dump-save").out, dump.out);

    Result second = Run("--headless --save '" + Save() + "' --frames 5");
    ASSERT_EQ(second.code, 0);
    EXPECT_NE(Run("--save '" + Save() + "' --dump-save").out.find("AmountOfLogins=2\n"),
              std::string::npos);
}

TEST_F(HeadlessSessionTest, DumpingTheSaveLeavesTheDiskAsItWas) {
    // A folder of its own, because Run writes stderr.txt into folder_ and that would show up as a
    // change in the snapshots.
    const fs::path saves = folder_ / "saves";
    fs::create_directories(saves);
    const std::string valid = (saves / "valid.db").string();
    ASSERT_EQ(Run("--headless --save '" + valid + "' --frames 5").code, 0);
    std::ofstream(saves / "corrupt.db") << "not a save, just text";
    // Maps every path below saves to its full content, so a file that is added, removed or altered
    // makes two snapshots differ, including any side file SQLite might leave next to a database.
    const auto disk = [&saves] {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(saves)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = entry.is_directory()
                                               ? "(folder)"
                                               : std::string(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
        }
        return files;
    };

    struct Case {
        std::string path;
        int code;
        std::string out;  // the start of standard output
        std::string err;  // all of standard error
    };
    const std::string missing = (saves / "missing.db").string();
    // Here the parent folder is absent too, so the snapshot also catches a dump that creates
    // folders on its way to the file.
    const std::string noFolder = (saves / "gone" / "save.db").string();
    const std::string corrupt = (saves / "corrupt.db").string();
    const Case cases[] = {
        {missing, 1, "", "busgame: no save file at " + missing + "\n"},
        {noFolder, 1, "", "busgame: no save file at " + noFolder + "\n"},
        {corrupt, 1, "",
         "busgame: " + corrupt + " is not a valid save database (file is not a database)\n"},
        {valid, 0, "AmountOfLogins=1\nAskForRating=1\n", ""},
    };
    for (const Case& c : cases) {
        const auto before = disk();
        Result r = Run("--save '" + c.path + "' --dump-save");
        EXPECT_EQ(r.code, c.code) << c.path;
        EXPECT_TRUE(r.out.starts_with(c.out)) << c.path << ": " << r.out;
        // Every string starts with the empty string, so the check above proves nothing for these
        // cases; they need an exact comparison.
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "") << c.path;
        }
        EXPECT_EQ(r.err, c.err) << c.path;
        EXPECT_TRUE(disk() == before) << c.path << ": the dump changed the disk";
    }
}

TEST_F(HeadlessSessionTest, ScriptFailuresHaveTheirExitCodes) {
    struct Case {
        const char* script;
        int code;
        const char* printed;  // expected on standard output, or ""
    };
    // Code 2 means the script was refused before it ran, 3 that a step failed while it was
    // running, and 0 that every step held.
    const Case cases[] = {
        {"expect scene 1\nfly away\n", 2, ""},  // unknown command: nothing runs
        {"wait x\n", 2, ""},                    // malformed number
        {"click NoSuchButton\n", 3, ""},        // not an active button
        {"click LevelButton0\n", 3, ""},        // exists, but its panel is hidden
        {"expect panel GARAGE\n", 3, ""},       // failed expectation
        {"until scene 2 0.5\n", 3, ""},         // never happens
        {"buttons\n", 0, "PlayButton\n"},       // lists the active buttons
    };
    for (const Case& c : cases) {
        std::string script = Write("case.txt", c.script);
        Result r = Run("--headless --save '" + Save() + "' --script '" + script + "'");
        EXPECT_EQ(r.code, c.code) << c.script;
        // Searching for "" always succeeds, so only the `buttons` case really tests the output.
        EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.script << r.out;
    }
    // A script that does not parse never starts the game, so it counts no launch.
    fs::remove(Save());
    Run("--headless --save '" + Save() + "' --script '" + Write("bad.txt", "jump\n") + "'");
    // Means something only because the save was removed after the cases above, which shared the
    // same path and did start the game.
    EXPECT_FALSE(fs::exists(Save()));
}

TEST_F(HeadlessSessionTest, UnusableScriptsAndBadFlagsStopWithTheReason) {
    struct Case {
        std::string arguments;
        std::string err;  // part of standard error
    };
    const std::string folder = folder_.string();
    // Holds raw escape and bell bytes, which a terminal would obey as a command. The message must
    // show them as the visible text \x1b and \x07.
    const std::string hostile = Write("hostile.txt", "\x1b]0;owned\x07\n");
    // The value 1e300 is a well-formed number, so it tests the range check and not the parsing.
    // For the flags, only the flag's name is looked for in the message.
    const Case cases[] = {
        {"--script /dev/zero", "busgame: /dev/zero: is not a regular file\n"},
        {"--script '" + folder + "'", "busgame: " + folder + ": is a folder, not a script file\n"},
        {"--script '" + Write("long.txt", "wait 1e300\n") + "'",
         "line 1: wait needs a number of seconds from 0 to 86400, not '1e300'\n"},
        {"--script '" + hostile + "'", "line 1: unknown command '\\x1b]0;owned\\x07'\n"},
        {"--seconds nan", "--seconds"},
        {"--frames 99999999", "--frames"},
        {"--no-such-flag", "--no-such-flag"},
    };
    for (const Case& c : cases) {
        // Bounded, so a read that never ends fails the case instead of hanging the suite.
        Result r = Run("--headless --save '" + Save() + "' " + c.arguments, "timeout 60");
        // If the time limit strikes, `timeout` itself exits with 124, so an endless read fails
        // here.
        EXPECT_EQ(r.code, 2) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.arguments;
    }
    // All cases share one save path, so a single check after the loop covers every one of them.
    EXPECT_FALSE(fs::exists(Save())) << "a refused run must not start the game";
}

TEST_F(HeadlessSessionTest, HoldingTheBrakeKeyStopsTheBusWithoutAHardBrake) {
    // The depot straight of the first level: up to 30 on the dashboard, then the brake key held
    // until the bus stands.
    std::string script = Write("brake.txt",
                               "click PlayButton\n"
                               "click LevelButton0\n"
                               "wait 1.2\n"
                               "tap\n"
                               "until scene 2 5\n"
                               "click TutorialCloseButton\n"
                               "hold Gas\n"
                               "wait 6.2\n"
                               "release Gas\n"
                               "expect speed 30.0\n"
                               "holdkey S\n"
                               "wait 3\n"
                               "releasekey S\n"
                               "wait 2\n"
                               "expect speed 0.0\n"
                               "expect mistakes 0\n");
    Result r = Run("--headless --save '" + Save() + "' --script '" + script + "'");
    // The checks sit in the script: a failed expectation ends the run with 3, so 0 means the bus
    // reached 30.0, stood still afterwards and made no mistake.
    EXPECT_EQ(r.code, 0) << r.out;
}

namespace {

TEST_F(HeadlessSessionTest, ASecondGameOnTheSameSaveSaysItIsInUseAndExits) {
    // The first game plays on for a long while in the background.
    const std::string command = "'" + binary_ + "' --headless --frames 5000000 --save '" + Save() +
                                "' >/dev/null 2>&1 & echo $!";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    long pid = 0;
    ASSERT_EQ(std::fscanf(pipe, "%ld", &pid), 1);
    ::pclose(pipe);
    // Started once its launch is counted.
    for (int i = 0;
         i < 200 && Run("--save '" + Save() + "' --dump-save").out.find("AmountOfLogins=1\n") ==
                        std::string::npos;
         ++i) {
        ::usleep(20000);
    }

    // Both runs must happen before the kill, while the first game still has the save open. Their
    // results are checked only afterwards, so the background game is ended whatever they show.
    Result second = Run("--headless --frames 5 --save '" + Save() + "'");
    Result dump = Run("--save '" + Save() + "' --dump-save");
    ::kill(static_cast<pid_t>(pid), SIGKILL);

    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(Save()), std::string::npos) << second.err;
    EXPECT_EQ(dump.code, 0) << "reading the save needs no lock: " << dump.err;
    EXPECT_NE(dump.out.find("AmountOfLogins=1\n"), std::string::npos)
        << "the second game did not count a launch: " << dump.out;
}

TEST_F(HeadlessSessionTest, TheDumpShowsEachValueOnOneLineWithControlBytesEscaped) {
    {
        std::string error;
        auto store = engine::SqliteStore::TryOpen(Save(), error);
        ASSERT_NE(store, nullptr) << error;
        // The length is given because the text contains a zero byte; without it the string would
        // end after "red". The 22 counts each escape as one byte: 17 up to "end", then the escape
        // byte and the four characters "[31m".
        store->SetString("Bus", std::string("red\0blue\nline\\end\x1b[31m", 22));
        // `=` separates key from value in the dump, so one inside a key has to come out as \x3d to
        // keep the line unambiguous.
        store->SetString("a=b", "x");
        store->SetInt("Money", 7);
    }
    Result dump = Run("--save '" + Save() + "' --dump-save");
    ASSERT_EQ(dump.code, 0) << dump.err;
    // Compares the whole output, so the order is tested too: Money was stored last but is listed
    // before the lower-case key, as in byte order. Backslashes are doubled, which tells a stored
    // backslash from an escape.
    EXPECT_EQ(dump.out,
              "Bus=red\\0blue\\nline\\\\end\\x1b[31m\n"
              "Money=7\n"
              "a\\x3db=x\n");
}

}  // namespace
