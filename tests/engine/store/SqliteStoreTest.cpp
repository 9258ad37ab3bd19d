/*
 * Tests the SQLite save store against real files: reopening, damaged saves, places that cannot be
 * written, old layouts, killed processes and a full disk. A fixture supplies a temporary folder, a
 * path for the save, and helpers that open the store and snapshot the folder. The usual pattern is
 * to prepare the file, take a Disk snapshot, act, and then check the values, the log and the
 * changes on disk. Closing a store matters here, because it folds the write-ahead log back into
 * the file, so scopes and reset calls decide what the next step finds. Tests that kill or limit a
 * process do so in a child.
 */
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/SaveLock.h"
#include "engine/store/StoreBatch.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

class SqliteStoreTest : public testing::Test {
protected:
    // Opens a new store on path_ with each call. Used as Open()->SetInt(...), the store lives
    // until the end of that statement and is closed before the next one. On failure the
    // expectation reports the error and null is returned.
    std::unique_ptr<SqliteStore> Open() {
        std::string error;
        std::unique_ptr<SqliteStore> store = SqliteStore::TryOpen(path_, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Files beside the save whose names start with save.db.corrupt-.
    std::set<std::string> AsideFiles() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            // Searching from position 0 with rfind is a prefix test: the name must begin with the
            // text, not merely contain it.
            if (name.rfind("save.db.corrupt-", 0) == 0) {
                names.insert(entry.path().string());
            }
        }
        return names;
    }

    // Every file and folder under the test folder, with the bytes of each file.
    std::map<std::string, std::string> Disk() const {
        std::map<std::string, std::string> disk;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_.Path())) {
            // Folders get a fixed marker as their content, so one that appears or vanishes shows
            // up in Changes just like a file.
            disk[entry.path().string()] =
                entry.is_directory() ? "(folder)" : TempFolder::Read(entry.path().string());
        }
        return disk;
    }

    TempFolder folder_;
    // Built from folder_, so it must be declared after it. Some tests point it elsewhere before
    // calling Open.
    std::string path_ = folder_.File("save.db");
};

// The names of the files and folders that came, went or changed between two Disk()s.
std::string Changes(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
    std::string changes;
    // The first loop finds names that vanished or changed, the second those that are new; a
    // renamed file is thus listed as gone and as new. An empty result means both snapshots are
    // equal.
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) {
            changes += "gone: " + name + "\n";
        } else if (it->second != bytes) {
            changes += "changed: " + name + "\n";
        }
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name)) {
            changes += "new: " + name + "\n";
        }
    }
    return changes;
}

// All parts must occur in one and the same entry of exactly this level; parts spread over several
// entries do not count.
bool AnyLineMentions(const LogCapture& log, LogLevel level, const std::vector<std::string>& parts) {
    for (const LogEntry& entry : log.Entries()) {
        bool all = entry.level == level;
        for (const std::string& part : parts) {
            all = all && entry.message.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = Open();
        store->SetInt("gone", 1);
        // The reopened store must not bring back the key deleted here, so the deletion has to
        // reach the file like any value.
        store->DeleteAll();
        store->SetInt("coins", 250);
        // The length is given because the text has a nul inside: three letters, the nul, and four
        // more characters make 8.
        store->SetString("bus", std::string("red\0=\n'\"", 8));
        store->SetInt("level", 3);
        store->SetString("level", "replaced by text");
    }
    auto store = Open();
    EXPECT_EQ(store->Entries(), (Entries{{"bus", std::string("red\0=\n'\"", 8)},
                                         {"coins", "250"},
                                         {"level", "replaced by text"}}));
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetInt("level", -1), -1);
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    // Neither a nor b exists yet, so opening the store has to create both levels.
    path_ = folder_.File("a/b/save.db");
    Open()->SetInt("x", 1);
    EXPECT_EQ(Open()->GetInt("x"), 1);
}

// Builds a save whose tables fill several pages, and returns its bytes.
std::string WriteRealSave(const std::string& path) {
    std::string error;
    auto store = SqliteStore::TryOpen(path, error);
    for (int i = 0; i < 30; ++i) {
        // Thirty values of 600 bytes are 18,000 bytes, enough that cutting the file in half
        // removes real content.
        store->SetString("key" + std::to_string(i), std::string(600, 'v'));
    }
    store.reset();  // closing folds the WAL back into the file
    return TempFolder::Read(path);
}

// One way to ruin a save. The bytes returned by make let the test prove that the file set aside is
// the damaged one, unaltered.
struct DamagedSave {
    const char* name;
    // Leaves a damaged file at path and returns the bytes expected to be moved aside.
    std::function<std::string(const std::string& path)> make;
};

const DamagedSave kDamagedSaves[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes = "this is not a database, just some text\n";
         bytes += std::string(5000, '\x5a');
         TempFolder::Write(path, bytes);
         // A log left beside the garbage, so the test also covers moving the side file along with
         // the save.
         TempFolder::Write(path + "-wal", "stale log");
         return bytes;
     }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         std::string bytes = WriteRealSave(path);
         bytes.resize(bytes.size() / 2);
         TempFolder::Write(path, bytes);
         return bytes;
     }},
    {"TruncatedInsideTheHeader",
     [](const std::string& path) {
         // Ten bytes end inside the 16-byte text that opens every SQLite file.
         std::string bytes = WriteRealSave(path).substr(0, 10);
         TempFolder::Write(path, bytes);
         return bytes;
     }},
    {"TableWithOtherColumns",
     [](const std::string& path) {
         // Renaming a column in the stored schema keeps the file intact but unusable to us.
         std::string bytes = WriteRealSave(path);
         const size_t at = bytes.find("value NOT NULL");
         EXPECT_NE(at, std::string::npos);
         // The new name has five letters like the old one, so nothing after it in the file shifts
         // and the page structure stays valid.
         bytes.replace(at, 5, "other");
         TempFolder::Write(path, bytes);
         return bytes;
     }},
    {"UnsupportedSchemaFormat",
     [](const std::string& path) {
         // Opens, then every statement fails with "unsupported file format".
         std::string bytes = WriteRealSave(path);
         // Bytes 44 to 47 hold the schema format as a big-endian number, so a 9 in the last byte
         // puts it beyond the formats 1 to 4 that SQLite knows.
         bytes[47] = 9;
         TempFolder::Write(path, bytes);
         return bytes;
     }},
    {"WrittenByANewerSqlite",
     [](const std::string& path) {
         // A write version above 2: SQLite reads it but refuses every write.
         std::string bytes = WriteRealSave(path);
         bytes[18] = 3;
         TempFolder::Write(path, bytes);
         return bytes;
     }},
};

void PrintTo(const DamagedSave& save, std::ostream* out) {
    *out << save.name;
}

// Takes the parameter from WithParamInterface because SqliteStoreTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SqliteStoreDamagedTest : public SqliteStoreTest,
                               public testing::WithParamInterface<DamagedSave> {};

TEST_P(SqliteStoreDamagedTest, IsMovedAsideAndAFreshSaveStarts) {
    const std::string oldBytes = GetParam().make(path_);
    // Looked up before Open, which is expected to move the log away together with the save.
    const bool hadWal = fs::exists(path_ + "-wal");
    const std::string oldWal = hadWal ? TempFolder::Read(path_ + "-wal") : "";

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);

    std::set<std::string> aside = AsideFiles();
    // Drops the side files from the set so that exactly one name is left, the moved save itself.
    std::erase_if(aside, [](const std::string& name) {
        return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    });
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = *aside.begin();
    EXPECT_EQ(TempFolder::Read(asidePath), oldBytes);
    if (hadWal) {
        EXPECT_EQ(TempFolder::Read(asidePath + "-wal"), oldWal);
    }
    // The space after the path matters: the name of the moved file begins with the same path, and
    // without the space it alone would satisfy this part.
    EXPECT_TRUE(AnyLineMentions(log, LogLevel::Error, {path_ + " ", asidePath, "fresh save"}));

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("coins", 7);
    store.reset();
    EXPECT_EQ(Open()->GetInt("coins"), 7);
    // Two names when the log was moved as well, one otherwise. A higher count would mean that the
    // second Open had set the fresh save aside too.
    EXPECT_EQ(AsideFiles().size(), hadWal ? 2u : 1u) << "a good save is not moved";
}

TEST_P(SqliteStoreDamagedTest, IsReportedByReadEntriesAndLeftInPlace) {
    GetParam().make(path_);
    // Taken after the damage is done, so that any difference comes from ReadEntries.
    const auto before = Disk();
    std::string error;
    EXPECT_EQ(SqliteStore::ReadEntries(path_, error), std::nullopt);
    EXPECT_TRUE(error.starts_with(path_ + " is not a valid save database (")) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(Changes(before, Disk()), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteStoreDamagedTest, testing::ValuesIn(kDamagedSaves),
                         [](const testing::TestParamInfo<DamagedSave>& param) {
                             return std::string(param.param.name);
                         });

// One way to stop writes to a save. The undo function restores write access, so the test can check
// that the save still works afterwards.
struct UnwritablePlace {
    const char* name;
    bool byPermissions;  // root writes through permission bits
    // Makes the place around the save at path unwritable; the reason must name what.
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& path)> undo;
    const char* reasonPart;
};

// A folder sitting under the name of the log blocks even root, so that case needs no permission
// check; the two cases based on permission bits do.
const UnwritablePlace kUnwritablePlaces[] = {
    {"WalIsAFolder", false, [](const std::string& path) { fs::create_directory(path + "-wal"); },
     [](const std::string& path) { fs::remove(path + "-wal"); }, "-wal is not a file"},
    {"ReadOnlyFile", true,
     [](const std::string& path) { fs::permissions(path, fs::perms::owner_read); },
     [](const std::string& path) { fs::permissions(path, fs::perms::owner_all); }, "read-only"},
    {"ReadOnlyFolder", true,
     [](const std::string& path) {
         // Read and execute stay set, so the save inside can still be found and opened, but no
         // file can be created next to it.
         fs::permissions(fs::path(path).parent_path(),
                         fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const std::string& path) {
         fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
     },
     "read-only"},
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) {
    *out << place.name;
}

class SqliteStoreUnwritableTest : public SqliteStoreTest,
                                  public testing::WithParamInterface<UnwritablePlace> {};

TEST_P(SqliteStoreUnwritableTest, OpensReadOnlyWithTheRealProgressAndTouchesNothing) {
    // Checked before the save is made, so a skipped run leaves no altered permissions behind.
    if (GetParam().byPermissions && geteuid() == 0) {
        GTEST_SKIP() << "running as root, which writes whatever the permission bits say";
    }
    {
        auto store = Open();
        store->SetInt("Money", 9450);
        store->SetString("LevelSaveData", "3 levels won");
    }
    // The lock file is the game's own and may stay; everything else must stay as it is.
    TempFolder::Write(SaveLock::LockPath(path_), "");
    GetParam().make(path_);
    const auto before = Disk();
    {
        LogCapture log;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_NE(store->ReadOnlyReason().find(GetParam().reasonPart), std::string::npos)
            << store->ReadOnlyReason();
        EXPECT_EQ(store->ReadOnlyReason().find('\n'), std::string::npos);
        EXPECT_TRUE(AnyLineMentions(log, LogLevel::Error, {path_, "read-only"}));
        EXPECT_EQ(store->GetInt("Money"), 9450);
        EXPECT_EQ(store->GetString("LevelSaveData"), "3 levels won");

        store->SetInt("Money", 9500);  // the session goes on in memory
        // A batch has to work in this mode too, with its changes kept in memory like the plain
        // write above.
        StoreBatch batch = store->Batch();
        store->SetInt("AmountOfLogins", 2);
        batch.Commit();
        EXPECT_EQ(store->GetInt("Money"), 9500);
        EXPECT_EQ(store->GetInt("AmountOfLogins"), 2);
        // Opening logged the one error; the plain write and the batch after it must add none.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, at start-up";
    }
    // Compared after the store has been closed, so files written or removed while closing would
    // show as well.
    EXPECT_EQ(Changes(before, Disk()), "");
    GetParam().undo(path_);
    // 9450 and not 9500: what the read-only session changed is gone with that session.
    EXPECT_EQ(Open()->GetInt("Money"), 9450);
}

INSTANTIATE_TEST_SUITE_P(Places, SqliteStoreUnwritableTest, testing::ValuesIn(kUnwritablePlaces),
                         [](const testing::TestParamInfo<UnwritablePlace>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SqliteStoreTest, ReadEntriesReadsWithoutChangingTheDisk) {
    struct Case {
        const char* name;
        const char* file;   // in the test folder
        bool write;         // a closed save with two values is there
        const char* bytes;  // else these bytes are there, unless nullptr
        const char* error;  // expected after the path, or nullptr when the read works
    };
    const Case cases[] = {
        {"missing file", "save.db", false, nullptr, "no save file at "},
        {"missing folder", "gone/save.db", false, nullptr, "no save file at "},
        {"corrupt file", "save.db", false, "not a database at all",
         " is not a valid save database"},
        {"valid file", "save.db", true, nullptr, nullptr},
        {"valid file, name needing escapes in a URI", "a ?b#c%41 d.db", true, nullptr, nullptr},
        // A game killed while it created its save leaves a file with no table: a fresh save.
        {"empty file", "save.db", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder for each case; the missing file case relies on nothing being left
        // from another.
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        const std::string path = folder_.File(c.file);
        if (c.write) {
            std::string error;
            // The store lives inside this branch, so it is closed, and its log folded in, before
            // the snapshot is taken.
            auto store = SqliteStore::TryOpen(path, error);
            ASSERT_NE(store, nullptr) << error;
            store->SetInt("coins", 250);
            store->SetString("bus", "red=1\n");
        } else if (c.bytes != nullptr) {
            TempFolder::Write(path, c.bytes);
        }
        const auto before = Disk();

        std::string error;
        const auto entries = SqliteStore::ReadEntries(path, error);
        if (c.error == nullptr) {
            ASSERT_TRUE(entries.has_value()) << error;
            const Entries expected =
                c.write ? Entries{{"bus", "red=1\n"}, {"coins", "250"}} : Entries{};
            EXPECT_EQ(*entries, expected);
        } else {
            EXPECT_FALSE(entries.has_value());
            // A leading space marks a message that follows the path, such as \" is not a valid
            // save database\"; the others, such as \"no save file at \", come before it.
            const std::string expected = c.error[0] == ' ' ? path + c.error : c.error + path;
            EXPECT_TRUE(error.starts_with(expected)) << error;
        }
        EXPECT_EQ(Changes(before, Disk()), "") << "nothing is created, moved or written";
    }
}

TEST_F(SqliteStoreTest, ReadEntriesSeesWhatARunningGameHasNotYetFoldedIn) {
    auto store = Open();
    store->SetInt("coins", 1);
    store->SetInt("coins", 2);
    // Proves that the log is still there while the store is open; without it the test would not
    // show that ReadEntries looks beyond the main file.
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    // Within one process SQLite shares the game's -shm with any reader, which then marks its
    // reads there; only the file and its log are the save.
    const auto saveFiles = [this] {
        auto disk = Disk();
        disk.erase(path_ + "-shm");
        return disk;
    };
    const auto before = saveFiles();

    std::string error;
    const auto entries = SqliteStore::ReadEntries(path_, error);
    ASSERT_TRUE(entries.has_value()) << error;
    EXPECT_EQ(*entries, (Entries{{"coins", "2"}}));
    EXPECT_EQ(Changes(before, saveFiles()), "");
    // A reader that kept a lock or folded in the log could disturb the open store, so the store
    // writes once more and the new value must be readable.
    store->SetInt("coins", 3);  // the game writes on undisturbed
    EXPECT_EQ(SqliteStore::ReadEntries(path_, error), (Entries{{"coins", "3"}}));
}

TEST_F(SqliteStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Take every name the move could pick within a few seconds of now.
    std::set<std::string> earlier;
    const std::time_t now = std::time(nullptr);
    // Seven names, from one second before now to five after, so the clock may tick on before Open
    // runs and still meet a name that is taken.
    for (std::time_t t = now - 1; t <= now + 5; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string name = path_ + ".corrupt-" + stamp;
        // Each copy contains its own name, so overwriting one or swapping two would be noticed.
        TempFolder::Write(name, "earlier copy " + name);
        earlier.insert(name);
    }
    TempFolder::Write(path_, "garbage");

    LogCapture log;
    ASSERT_NE(Open(), nullptr);

    for (const std::string& name : earlier) {
        EXPECT_EQ(TempFolder::Read(name), "earlier copy " + name);
    }
    // Taking away the seven known names leaves what Open added: one file under a name that was
    // still free.
    std::set<std::string> added = AsideFiles();
    for (const std::string& name : earlier) {
        added.erase(name);
    }
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(TempFolder::Read(*added.begin()), "garbage");
    EXPECT_TRUE(AnyLineMentions(log, LogLevel::Error, {*added.begin()}));
}

// Runs work in a child that then signals and waits to be killed; returns once it is dead.
// False when the child did not get to signal.
bool KillAfter(const std::function<bool()>& work) {
    // The child writes one byte into the pipe once its work is done, so the parent does not kill
    // it too early.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        const char byte = 1;
        if (!work() || write(pipeFds[1], &byte, 1) != 1) {
            // _Exit skips destructors and exit handlers; a normal exit would run the test
            // program's own shutdown a second time in the child.
            std::_Exit(1);
        }
        // pause returns when a signal has been handled, so it is repeated until SIGKILL ends the
        // process.
        for (;;) {
            pause();
        }
    }
    // The parent must close its write end: while it is open, read would wait forever if the child
    // exits without sending its byte.
    close(pipeFds[1]);
    char byte = 0;
    // Blocks until the byte arrives, or gives 0 when the child has gone and the pipe is closed.
    const ssize_t got = read(pipeFds[0], &byte, 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the caller opens
    // the save again.
    waitpid(child, &status, 0);
    // Needs both the byte and a death by SIGKILL; a child whose work failed ends with exit code 1
    // and gives false.
    return got == 1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SqliteStoreTest, ValueSurvivesKillRightAfterSetIntReturns) {
    Open()->SetInt("coins", 1);  // an older value the kill must not bring back

    // Held outside the child's work, so the store is still open when the kill comes.
    std::unique_ptr<SqliteStore> store;
    // The child assigns its own copy of store, since fork duplicates the memory; in the parent the
    // pointer stays null.
    ASSERT_TRUE(KillAfter([this, &store] {
        std::string error;
        store = SqliteStore::TryOpen(path_, error);
        if (store == nullptr) {
            return false;
        }
        store->SetInt("coins", 1234);
        return true;
    })) << "the child did not get to write, or did not die by the kill";
    EXPECT_TRUE(fs::exists(path_ + "-wal")) << "the child should not have closed cleanly";

    // A dump reads the log the killed game left, with or without its -shm, and leaves it be.
    for (const bool withShm : {true, false}) {
        // The first pass reads with the -shm file the child left; the second removes it, so the
        // log has to be read without that index.
        if (!withShm) {
            fs::remove(path_ + "-shm");
        }
        const auto before = Disk();
        std::string error;
        EXPECT_EQ(SqliteStore::ReadEntries(path_, error), (Entries{{"coins", "1234"}})) << error;
        EXPECT_EQ(Changes(before, Disk()), "");
    }
    EXPECT_EQ(Open()->GetInt("coins"), 1234);
}

TEST_F(SqliteStoreTest, AKillInsideABatchLeavesAllOrNothingOfIt) {
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after Commit" : "killed before Commit");
        {
            // Writes the starting values again on each pass and closes the store, so both passes
            // begin from the same saved state.
            auto store = Open();
            store->SetString("LevelSaveData", "level 1 open");
            store->SetInt("Money", 100);
        }
        ASSERT_TRUE(KillAfter([&] {
            std::string error;
            std::unique_ptr<SqliteStore> store = SqliteStore::TryOpen(path_, error);
            if (store == nullptr) {
                return false;
            }
            // Left open: a batch ends only by Commit or its scope, and a kill does neither.
            auto* batch = new StoreBatch(store->Batch());
            store->SetString("LevelSaveData", "level 1 won");
            store->SetInt("Money", 350);
            if (commit) {
                // With the commit the kill must leave both new values, without it both old ones; a
                // mix such as the new level with the old money is the failure this test looks for.
                batch->Commit();
            }
            return true;
        }));
        const Entries expected = commit
                                     ? Entries{{"LevelSaveData", "level 1 won"}, {"Money", "350"}}
                                     : Entries{{"LevelSaveData", "level 1 open"}, {"Money", "100"}};
        EXPECT_EQ(Open()->Entries(), expected);
    }
}

// Runs sql on the database at path as any SQLite tool would; returns the error, or empty.
std::string PlainSql(const std::string& path, const std::string& sql) {
    // Uses the SQLite library directly and not SqliteStore, so the file is touched without any of
    // the store's own handling.
    sqlite3* db = nullptr;
    std::string error;
    char* message = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // exec supplies a message of its own when a statement fails. If opening failed there is
        // none, and the text comes from the handle.
        error = message != nullptr ? message : sqlite3_errmsg(db);
    }
    // Freeing a null message does nothing, so success needs no separate path.
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

TEST_F(SqliteStoreTest, KeysTypedInAsTextAreTheKeysTheGameReads) {
    Open()->SetInt("Money", 1);
    // SQLite does not treat a text and a blob as equal, so with blob keys the UPDATE would match
    // no row and still report success. The check on Entries below is what shows that it hit the
    // game's key.
    ASSERT_EQ(PlainSql(path_,
                       "UPDATE kv SET value = 9450 WHERE key = 'Money';"
                       "INSERT INTO kv VALUES('LevelSaveData', 'typed in');"),
              "");
    EXPECT_EQ(Open()->Entries(), (Entries{{"LevelSaveData", "typed in"}, {"Money", "9450"}}));
}

// To SQLite the blob Money and the text Money are two different keys, so both rows can exist in
// the old table. Once all keys are text they clash, and the blob row has to win: 9450 is kept and
// 7350 dropped.
TEST_F(SqliteStoreTest, ASaveWithBlobKeysMovesToTextKeysOnceAndKeepsItsValues) {
    // The layout saves had before: blob keys, and a text key someone typed in beside one.
    ASSERT_EQ(PlainSql(path_,
                       "PRAGMA journal_mode=WAL;"
                       "CREATE TABLE kv(key BLOB PRIMARY KEY NOT NULL, value NOT NULL) "
                       "WITHOUT ROWID;"
                       "INSERT INTO kv VALUES(CAST('Money' AS BLOB), 9450);"
                       "INSERT INTO kv VALUES('Money', 7350);"
                       "INSERT INTO kv VALUES(CAST('Bus' AS BLOB), CAST('red' AS BLOB));"
                       "INSERT INTO kv VALUES(CAST(x'6e756c00' AS BLOB), 1);"),
              "");
    std::string error;
    const Entries expected{{"Bus", "red"}, {"Money", "9450"}, {std::string("nul\0", 4), "1"}};
    // Runs before any Open, so ReadEntries meets the old layout itself and must settle the clash
    // the same way the store does.
    EXPECT_EQ(SqliteStore::ReadEntries(path_, error), expected) << "the dump reads it as the game";
    {
        auto store = Open();
        EXPECT_EQ(store->Entries(), expected);
        EXPECT_EQ(store->GetInt(std::string("nul\0", 4)), 1);
        // Written after the move to text keys; the last check expects 9500, so opening again must
        // not bring back an old row.
        store->SetInt("Money", 9500);
    }
    // PlainSql returns errors and no rows, so the query turns its answer into one: if a key is not
    // text, abs of the smallest 64-bit integer overflows and the statement fails.
    ASSERT_EQ(PlainSql(path_,
                       "SELECT CASE WHEN (SELECT count(*) FROM kv WHERE typeof(key) <> "
                       "'text') = 0 THEN 1 ELSE abs(-9223372036854775807 - 1) END;"),
              "")
        << "every key is text now";
    EXPECT_EQ(Open()->GetInt("Money"), 9500);
}

TEST_F(SqliteStoreTest, RemovedFileIsReportedOnceAndTheSessionKeepsItsValues) {
    auto store = Open();
    store->SetInt("coins", 1);
    store->SetString("name", "Ana");
    // On POSIX systems a file can be removed while it is open, so the store still holds its
    // handles but the path no longer leads to them.
    ASSERT_TRUE(fs::remove(path_));

    LogCapture log;
    store->SetInt("coins", 2);
    store->SetString("bus", "blue");
    store->SetInt("coins", 3);
    // Three writes follow the removal, and the loss is reported once, not once per write.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(AnyLineMentions(log, LogLevel::Error, {path_, "deleted"}));
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->Entries(), (Entries{{"bus", "blue"}, {"coins", "3"}, {"name", "Ana"}}));

    // With the file gone, deleting must still work on the values kept in memory, including those
    // set before the removal.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("name"));
    store->SetInt("level", 4);
    EXPECT_EQ(store->Entries(), (Entries{{"level", "4"}}));
    store.reset();
    EXPECT_FALSE(fs::exists(path_)) << "nothing is written to a removed save";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Runs in a child process whose file size limit stands in for a full disk. Returns what went
// wrong, or nothing.
std::string FillTheDiskAndRecover(const std::string& path) {
    // By default SIGXFSZ ends the process; when it is ignored, a write past the limit returns an
    // error the store can handle.
    signal(SIGXFSZ, SIG_IGN);  // writes past the limit must fail, not kill
    LogCapture log;
    std::string error;
    auto store = SqliteStore::TryOpen(path, error);
    if (store == nullptr) {
        return "open failed: " + error;
    }
    // Besides leaving a value for DeleteAll to remove, this write makes sure the log exists, so
    // its size can be read below.
    store->SetInt("before", 1);

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // Leaves room for 512 more bytes in the log, far less than the 64 KiB value written next. The
    // limit applies to each file by itself.
    limit.rlim_cur = fs::file_size(path + "-wal") + 512;
    setrlimit(RLIMIT_FSIZE, &limit);

    const std::string big(64 * 1024, 'b');
    store->SetString("big", big);
    store->SetInt("coins", 5);
    // Made while writing fails, so the deletion has to be remembered too: the key named before
    // must be missing both now and after the reopen.
    store->DeleteAll();
    store->SetString("big", big);
    store->SetInt("coins", 6);
    if (log.Count(LogLevel::Error) != 1) {
        return "expected one error, got " + std::to_string(log.Count(LogLevel::Error));
    }
    if (store->GetInt("coins") != 6 || store->GetString("big") != big || store->HasKey("before")) {
        return "the session lost its changes";
    }

    // Only the soft limit was lowered, so the process may raise it again without special rights.
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The first write after space is back. It has to carry the kept changes to disk along with its
    // own value.
    store->SetInt("after", 1);
    // Closed before reopening, so the entries compared below come from the file and not from this
    // session's memory.
    store.reset();
    store = SqliteStore::TryOpen(path, error);
    if (store == nullptr) {
        return "reopen failed: " + error;
    }
    const Entries expected{{"after", "1"}, {"big", big}, {"coins", "6"}};
    if (store->Entries() != expected) {
        return "the kept changes were not saved once writing worked again";
    }
    return {};
}

TEST_F(SqliteStoreTest, FullDiskIsReportedOnceAndKeptChangesAreSavedLater) {
    // The exit test runs its body in a separate process, so the file size limit and the ignored
    // signal do not reach other tests. It passes when the exit code is 0 and the pattern appears
    // on stderr, where the reason for a failure is printed too.
    EXPECT_EXIT(
        {
            const std::string failure = FillTheDiskAndRecover(path_);
            std::fprintf(stderr, "%s\n", failure.empty() ? "all good" : failure.c_str());
            std::_Exit(failure.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Could not write save file");
}

TEST(SqliteStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME; the one
    // absolute path is used as given.
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/home", "/home/ana", "/data/home/busgame/save.db"},
        {nullptr, "/home/ana", "/home/ana/.local/share/busgame/save.db"},
        {"", "/home/ana", "/home/ana/.local/share/busgame/save.db"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/busgame/save.db"},
    };
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied into strings because setenv may invalidate what getenv returned. The old pointers are
    // later compared with null, which tells a variable that was unset from one that was empty.
    const std::string oldData = savedData != nullptr ? savedData : "";
    const std::string oldHome = savedHome != nullptr ? savedHome : "";
    for (const Case& c : cases) {
        if (c.dataHome != nullptr) {
            setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SqliteStore::DefaultPath("busgame"), c.expected)
            << "XDG_DATA_HOME=" << (c.dataHome != nullptr ? c.dataHome : "(unset)");
    }
    // Puts both variables back for the tests that run later in this process, unsetting those that
    // did not exist before.
    savedData != nullptr ? setenv("XDG_DATA_HOME", oldData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome != nullptr ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
