#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database in WAL mode with synchronous=FULL, so every SetInt,
// SetString and DeleteAll outside a batch, and every committed batch, is one transaction that is
// on disk when the call returns. Writes that fail (disk full, file removed) are logged and kept
// in memory for the rest of the session, and retried with the next write. A save that can be
// read but not written at start-up is opened read-only: its values are read once, changes stay
// in memory, and the disk is not touched. One open store per save: a lock beside the file keeps
// other processes out while the store lives. Main thread only.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the save at path, creating its folder. A file there that is not a usable
    // save (damaged, or one SQLite cannot write to in a place that can be written) is moved
    // aside under a new name and a fresh save is started. Returns nullptr, with the reason in
    // error, when no database can be used at path; inUse, when given, then tells whether that is
    // because another process has the save open.
    static std::unique_ptr<SqliteStore> TryOpen(const std::string& path, std::string& error,
                                                bool* inUse = nullptr);
    // Every entry of the save at path, as Entries() gives them, read without changing the disk:
    // nothing is created, moved or repaired. Returns nothing, with a one-line reason naming the
    // path in error, when there is no file at path or it is not a usable save.
    static std::optional<std::vector<std::pair<std::string, std::string>>> ReadEntries(
        const std::string& path, std::string& error);
    // $XDG_DATA_HOME/<folder>/save.db, else $HOME/.local/share/<folder>/save.db, where folder is
    // the application's own; empty if neither is known. The folder is created when the store opens.
    static std::string DefaultPath(std::string_view folder);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    std::optional<Value> Find(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Entries() override;
    bool IsReadOnly() const override { return !readOnlyReason_.empty(); }
    std::string ReadOnlyReason() const override { return readOnlyReason_; }
    std::string Location() const override { return path_; }

    const std::string& Path() const { return path_; }

protected:
    void OpenBatch() override;
    void CommitBatch() override;
    void DropBatch() override;

private:
    using Values = std::map<std::string, Value, std::less<>>;
    enum Statement { Get, Put, Clear, List, Begin, Commit, Rollback, StatementCount };
    enum class Outcome { Ok, NotASave, Failed };

    explicit SqliteStore(std::string path);
    // Every value of the save at path, read without changing the disk; see ReadEntries.
    static std::optional<Values> ReadValues(const std::string& path, std::string& error);
    // ReadValues from a copy of the file and its log in a temporary folder, removed after.
    static std::optional<Values> ReadPrivateCopy(const std::string& path, std::string& error);
    // ReadValues from the database at uri, opened with flags; errors name path.
    static std::optional<Values> ReadFrom(const std::string& uri, int flags,
                                          const std::string& path, std::string& error);
    // The store shows what the file at its path holds and writes nothing; why says what stops
    // writing. Nothing (and error set) when the file cannot be read either.
    static std::unique_ptr<SqliteStore> OpenReadOnly(std::unique_ptr<SqliteStore> store,
                                                     const std::string& why, std::string& error);
    // Moves a file that is no save out of the way for a fresh one; false (error set) if it cannot.
    bool MoveAsideNotASave(const std::string& reason, const std::vector<bool>& sidecarExisted,
                           std::string& error);
    Outcome Connect(std::string& error);
    // The steps of Connect after the file opens, each stopping it on anything but Ok.
    Outcome CheckFile(std::string& error);
    Outcome SetUp(std::string& error);
    Outcome PrepareStatements(std::string& error);
    // Sets error to what failed and SQLite's reason; a file that is no save says so.
    Outcome Failure(int code, std::string_view what, std::string& error) const;
    void Disconnect();
    // Gives the key column text type, keeping every row (saves before that had blob keys).
    int MigrateKeysToText(std::string& error);

    void Store(std::string_view key, Value value);
    int PutRow(std::string_view key, const Value& value);
    // Runs change in one transaction, after the changes that failed before. False if nothing
    // reached the disk; the caller then keeps the change in memory.
    template <typename Change>
    bool Write(Change change);
    std::string WriteFailure(std::string_view detail) const;
    void ReportFailure(int code, const std::string& message);

    std::string path_;
    SaveLock lock_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements_{};

    // Changes that could not be written yet. pendingClear_ hides everything on disk.
    Values pending_;
    bool pendingClear_ = false;
    // While a batch is open its changes wait in pending_; this is what pending_ was before.
    std::optional<std::pair<Values, bool>> beforeBatch_;
    // Read-only: why, and the values read at start-up (pending_ holds the session's changes).
    std::string readOnlyReason_;
    Values readOnlyValues_;
    // Failure kinds (SQLite result codes) already logged since the last successful write.
    std::set<int> reported_;
};

}  // namespace engine
