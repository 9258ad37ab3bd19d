// The real program killed in the middle of a session, at each write of its save in turn and at
// random moments: the save it leaves passes SQLite's integrity check, holds no finished level
// whose gold was not paid, and the next launch opens it and keeps it.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MissionRewards.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Plays the first level to the win panel, goes on through it and plays the second: two ends of
// a level, each paying its gold, besides the writes of a first launch.
constexpr const char* kSession =
    "until scene 2 15\n"
    "until levelState InGame 5\n"
    "until winShown true 300\n"
    "until winShown false 30\n"
    "until winShown true 300\n"
    "wait 2\n";
// The launch after a kill: start-up reads the save and counts the launch, nothing more.
constexpr const char* kRelaunch = "wait 1\n";
// A session writes a few dozen times; more kill points than this means it never ends.
constexpr int kWritePointLimit = 200;

struct Ending {
    bool killed = false;  // by SIGKILL, the injected one or ours
    int code = -1;        // exit code when it exited
};

// Starts argv with no input and its output in log.
pid_t Start(const std::vector<std::string>& argv, const fs::path& log) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) {
            ::_exit(126);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

Ending Finish(pid_t pid) {
    Ending ending;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return ending;
    }
    ending.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ending.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

Ending RunToEnd(const std::vector<std::string>& argv, const fs::path& log) {
    return Finish(Start(argv, log));
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// What a killed save holds, as the next launch will find it.
struct SaveContents {
    std::string check;  // PRAGMA integrity_check, its rows joined
    std::map<std::string, std::string> values;
    std::string error;
};

// Reads a copy, so that SQLite's recovery of the log (which the next launch would do) leaves
// the save as the kill left it. No file or no kv table yet is an empty save.
SaveContents ReadSave(const fs::path& save, const fs::path& scratch) {
    SaveContents contents;
    if (!fs::exists(save)) {
        contents.check = "ok";  // killed before the game opened its save
        return contents;
    }
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / "save.db";
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const fs::path from = save.string() + suffix;
        if (fs::exists(from)) {
            fs::copy_file(from, copy.string() + suffix);
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        contents.error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return contents;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* row = sqlite3_column_text(statement, 0);
            contents.check += (contents.check.empty() ? "" : "; ") +
                              std::string(row != nullptr ? reinterpret_cast<const char*>(row) : "");
        }
    } else {
        contents.check = std::string("integrity check failed to run: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Blob or text, the bytes are the key.
            const void* key = sqlite3_column_blob(statement, 0);
            std::string name(key != nullptr ? static_cast<const char*>(key) : "",
                             static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            std::string value;
            if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
                value = std::to_string(sqlite3_column_int64(statement, 1));
            } else if (const void* bytes = sqlite3_column_blob(statement, 1)) {
                value.assign(static_cast<const char*>(bytes),
                             static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
            }
            contents.values[name] = value;
        }
    } else if (std::string(sqlite3_errmsg(db)).find("no such table") == std::string::npos) {
        contents.error = std::string("cannot read the values: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return contents;
}

// Why money and progress disagree, or empty when they agree. Started from nothing and playing
// each level once, a finished level's score is the gold it paid, so Money is the sum of the
// finished levels' scores and of the rewards of the missions stored as completed; a level with a
// score that is not finished is torn too.
std::string Disagreement(const std::map<std::string, std::string>& values) {
    long money = 0;
    if (const auto it = values.find("Money"); it != values.end()) {
        char* end = nullptr;
        money = std::strtol(it->second.c_str(), &end, 10);
        if (it->second.empty() || *end != '\0') {
            return "Money is not a number: " + it->second;
        }
    }
    long paid = 0;
    const auto progress = values.find("LevelSaveData");
    if (progress != values.end()) {
        // packIndex#levelIndex#0:unlocked|0=unlocked_finished_score|1=...#1:...
        std::stringstream packs(progress->second);
        std::string pack;
        for (int field = 0; std::getline(packs, pack, '#'); ++field) {
            if (field < 2) {
                continue;
            }
            std::stringstream levels(pack);
            std::string level;
            std::getline(levels, level, '|');  // the pack's own "index:unlocked"
            while (std::getline(levels, level, '|')) {
                int index = 0;
                int unlocked = 0;
                int finished = 0;
                long score = 0;
                if (std::sscanf(level.c_str(), "%d=%d_%d_%ld", &index, &unlocked, &finished,
                                &score) != 4) {
                    return "unreadable level progress: " + progress->second;
                }
                if (finished == 0 && score != 0) {
                    return "a level has a score but is not finished: " + progress->second;
                }
                paid += finished != 0 ? score : 0;
            }
        }
    }
    const auto missions = values.find("MissionSaveData");
    const long rewards =
        missions != values.end() ? PlayedMissionGold(missions->second, MissionRewards()) : 0;
    if (money != paid + rewards) {
        return "Money is " + std::to_string(money) + " but the finished levels paid " +
               std::to_string(paid) + " and the missions " + std::to_string(rewards) +
               " (LevelSaveData=" + (progress != values.end() ? progress->second : "") +
               ", MissionSaveData=" + (missions != values.end() ? missions->second : "") + ")";
    }
    return {};
}

bool AnyLevelFinished(const std::map<std::string, std::string>& values) {
    const auto progress = values.find("LevelSaveData");
    return progress != values.end() && progress->second.find("_1_") != std::string::npos;
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("BUSGAME_BINARY");
        ASSERT_NE(binary, nullptr) << "BUSGAME_BINARY is not set";
        binary_ = binary;
        folder_ = FreshTestFolder("busgame-crash");
        std::ofstream(folder_ / "session.txt") << kSession;
        std::ofstream(folder_ / "relaunch.txt") << kRelaunch;
    }
    void TearDown() override {
        if (!folder_.empty() && !HasFailure()) {
            fs::remove_all(folder_);
        }
    }

    // A fresh folder for one killed session; its save is folder/save.db.
    fs::path NewRun(const std::string& name) {
        const fs::path run = folder_ / name;
        fs::remove_all(run);
        fs::create_directories(run);
        return run;
    }

    // Without cars and people: the levels end sooner, and the kills are what is tested here.
    std::vector<std::string> Session(const fs::path& run) const {
        return {binary_,
                "--headless",
                "--autopilot",
                "--traffic-scale",
                "0",
                "--save",
                (run / "save.db").string(),
                "--script",
                (folder_ / "session.txt").string()};
    }

    // The checks after a kill; empty when the save came through, else what went wrong.
    // finished is set when the killed save holds a finished level.
    std::string CheckKilledSave(const fs::path& run, bool* finished) {
        const fs::path save = run / "save.db";
        const SaveContents contents = ReadSave(save, run / "copy");
        if (!contents.error.empty()) {
            return "the killed save: " + contents.error;
        }
        if (contents.check != "ok") {
            return "integrity check: " + contents.check;
        }
        if (std::string torn = Disagreement(contents.values); !torn.empty()) {
            return torn;
        }
        *finished = *finished || AnyLevelFinished(contents.values);
        // The dump reads the killed save as it lies, before any launch tidies it up.
        if (fs::exists(save)) {
            const Ending killedDump =
                RunToEnd({binary_, "--save", save.string(), "--dump-save"}, run / "killed.txt");
            const std::string shown = ReadText(run / "killed.txt");
            if (killedDump.code != 0) {
                return "--dump-save of the killed save failed: " + shown;
            }
            for (const auto& [key, value] : contents.values) {
                if (shown.find(key + "=" + value + "\n") == std::string::npos &&
                    value.find_first_of(std::string("\0\n\\", 3)) == std::string::npos) {
                    return "the dump of the killed save does not show " + key + "=" + value + ": " +
                           shown;
                }
            }
        }

        const Ending relaunch = RunToEnd({binary_, "--headless", "--save", save.string(),
                                          "--script", (folder_ / "relaunch.txt").string()},
                                         run / "relaunch.log");
        if (relaunch.code != 0) {
            return "the next launch failed: " + ReadText(run / "relaunch.log");
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(run)) {
            if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
                return "the next launch moved the save aside: " + ReadText(run / "relaunch.log");
            }
        }
        const Ending dump =
            RunToEnd({binary_, "--save", save.string(), "--dump-save"}, run / "dump.txt");
        const std::string dumped = ReadText(run / "dump.txt");
        if (dump.code != 0) {
            return "--dump-save after the next launch failed: " + dumped;
        }
        for (const char* key : {"Money", "LevelSaveData"}) {
            const auto it = contents.values.find(key);
            if (it != contents.values.end() &&
                dumped.find(std::string(key) + "=" + it->second + "\n") == std::string::npos) {
                return std::string("the next launch lost ") + key + "=" + it->second + ": " +
                       dumped;
            }
        }
        return {};
    }

    std::string binary_;
    fs::path folder_;
};

TEST_F(CrashTest, KillsAtEveryWriteOfASessionLeaveASoundSaveWithEveryFinishedLevelPaid) {
    const std::optional<std::string> strace = FindOnPath("strace");
    if (!strace) {
        GTEST_SKIP() << "strace is not installed";
    }
    if (RunToEnd({*strace, "-f", "-qq", "-o", "/dev/null", "--", "/bin/true"},
                 folder_ / "probe.log")
            .code != 0) {
        GTEST_SKIP() << "strace cannot trace here (ptrace not permitted): "
                     << ReadText(folder_ / "probe.log");
    }

    // LeakSanitizer cannot run in a traced process; the other tests look for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string leakCheckOff =
        "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";

    // SQLite makes each commit durable with one fdatasync; killing the game at its Nth stops
    // it with the Nth transaction written and nothing after, so every gap between two writes
    // is visited in turn until a session runs to its end.
    bool ranToTheEnd = false;
    bool sawFinishedLevel = false;
    int points = 0;
    for (int point = 1; point <= kWritePointLimit && !ranToTheEnd; ++point) {
        const fs::path run = NewRun("point-" + std::to_string(point));
        std::vector<std::string> argv = {
            *strace,
            "-f",
            "-qq",
            "-o",
            "/dev/null",
            "-e",
            "trace=fdatasync",
            "-e",
            "inject=fdatasync:signal=KILL:when=" + std::to_string(point),
            "-E",
            leakCheckOff,
            "--"};
        for (const std::string& arg : Session(run)) {
            argv.push_back(arg);
        }
        const Ending ending = RunToEnd(argv, run / "session.log");
        if (!ending.killed) {
            ASSERT_EQ(ending.code, 0)
                << "write point " << point << ": " << ReadText(run / "session.log");
            ranToTheEnd = true;
            continue;
        }
        ++points;
        const std::string problem = CheckKilledSave(run, &sawFinishedLevel);
        EXPECT_EQ(problem, "") << "killed at write point " << point;
        if (problem.empty()) {
            fs::remove_all(run);
        }
    }
    EXPECT_TRUE(ranToTheEnd) << "the session wrote more than " << kWritePointLimit << " times";
    EXPECT_TRUE(sawFinishedLevel) << "no kill came after a level's end";
    std::printf("crash-test: killed at each of %d write points\n", points);
}

TEST_F(CrashTest, KillsAtRandomMomentsLeaveASoundSaveWithEveryFinishedLevelPaid) {
    // A handful here; scripts/crash-test asks for hundreds.
    int runs = 5;
    if (const char* asked = std::getenv("BUSGAME_CRASH_RUNS")) {
        runs = std::max(1, std::atoi(asked));
    }
    unsigned seed = std::random_device{}();
    if (const char* asked = std::getenv("BUSGAME_CRASH_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(asked, nullptr, 10));
    }
    std::mt19937 random(seed);

    // A whole session, untouched, gives the span the kills fall in.
    const fs::path clean = NewRun("clean");
    const auto started = std::chrono::steady_clock::now();
    const Ending whole = RunToEnd(Session(clean), clean / "session.log");
    const std::chrono::duration<double> span = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(whole.code, 0) << ReadText(clean / "session.log");
    bool finished = false;
    ASSERT_EQ(CheckKilledSave(clean, &finished), "") << "the clean session";
    ASSERT_TRUE(finished);

    std::uniform_real_distribution<double> moment(0.0, span.count());
    int killed = 0;
    bool sawFinishedLevel = false;
    for (int i = 0; i < runs; ++i) {
        const fs::path run = NewRun("random-" + std::to_string(i));
        const double after = moment(random);
        const pid_t pid = Start(Session(run), run / "session.log");
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        ::kill(pid, SIGKILL);
        const Ending ending = Finish(pid);
        ASSERT_TRUE(ending.killed || ending.code == 0)
            << "run " << i << " exited with " << ending.code << ": "
            << ReadText(run / "session.log");
        killed += ending.killed ? 1 : 0;
        const std::string problem = CheckKilledSave(run, &sawFinishedLevel);
        EXPECT_EQ(problem, "") << "run " << i << " killed after " << after << " s (seed " << seed
                               << ")";
        if (problem.empty()) {
            fs::remove_all(run);
        }
    }
    std::printf(
        "crash-test: %d random kills (seed %u), %d landed before the session's end, "
        "%s after a level's end\n",
        runs, seed, killed, sawFinishedLevel ? "some" : "none");
}

}  // namespace
