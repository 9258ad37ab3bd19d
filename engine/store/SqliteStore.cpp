#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <tuple>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Keys are text, so a key typed into any SQLite tool is the key the game reads; the bytes are
// bound with their length and never converted, so any bytes survive. Values are blobs, and
// integers are stored as integers, which is how a value's type is told apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Saves made before keys were text hold blob keys. A text key with the same bytes (typed in by
// hand) loses to the blob one, which is the one the game used to read.
constexpr const char* kMigrateKeys =
    "CREATE TABLE kv_text(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "INSERT OR REPLACE INTO kv_text(key, value) "
    "SELECT CAST(key AS TEXT), value FROM kv ORDER BY typeof(key) = 'blob';"
    "DROP TABLE kv;"
    "ALTER TABLE kv_text RENAME TO kv;";

constexpr std::array<const char*, 7> kStatementSql = {
    "SELECT value FROM kv WHERE key = ?1",
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value",
    "DELETE FROM kv",
    "SELECT key, value FROM kv ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kSidecars = {"-wal", "-shm", "-journal"};

// A locked save (a second copy of the game) is waited for this long before giving up.
constexpr int kBusyTimeoutMs = 2000;

bool IsNotASave(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind NULL; an empty value is a zero-length blob.
    sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                        SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* statement, int index, std::string_view key) {
    sqlite3_bind_text64(statement, index, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
}

// Anything but an int32 integer (a value edited in by hand, say) reads as text.
std::variant<int32_t, std::string> ColumnValue(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    return ColumnBytes(statement, column);
}

// Steps a statement that returns no rows we need, and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

// Runs a pragma and returns its first column, or the error code.
int Pragma(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A sidecar that is not a file (a folder in its place) holds nothing SQLite could read.
bool IsFile(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Renames without ever replacing an existing file. Returns 0 or an errno value; EEXIST means
// the name was taken.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The file system cannot refuse to replace on rename; a hard link can.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return errno;
    }
    // No hard links either (FAT and the like): check, then rename.
    if (Exists(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Whether `target` or any of its sidecars names an existing file.
bool NameTaken(const std::string& target) {
    bool taken = Exists(target);
    for (const char* sidecar : kSidecars) {
        taken = taken || Exists(target + sidecar);
    }
    return taken;
}

// Moves each sidecar of the database at path beside the database already moved to target.
// Returns false with the reason in error.
bool MoveSidecars(const std::string& path, const std::string& target, std::string& error) {
    for (const char* sidecar : kSidecars) {
        if (!Exists(path + sidecar)) {
            continue;
        }
        // The -wal may hold the newest pages; it stays with the file it belongs to.
        const int code = MoveWithoutReplacing(path + sidecar, target + sidecar);
        if (code != 0) {
            error = "moved the file to " + target + " but could not rename " + path + sidecar +
                    ": " + std::strerror(code);
            return false;
        }
    }
    return true;
}

// Moves the database and its sidecars to path.corrupt-<time>[-N], a name none of them takes
// from an existing file. Returns the new path, or empty with the reason in error.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (NameTaken(target)) {
            continue;
        }
        const int code = Exists(path) ? MoveWithoutReplacing(path, target) : 0;
        if (code == EEXIST) {
            continue;  // the name was taken after the check
        }
        if (code != 0) {
            error = "could not rename " + path + ": " + std::strerror(code);
            return {};
        }
        return MoveSidecars(path, target, error) ? target : std::string();
    }
    error = "no free name beside " + path;
    return {};
}

std::string ValueText(const std::variant<int32_t, std::string>& value) {
    const int32_t* number = std::get_if<int32_t>(&value);
    return number != nullptr ? std::to_string(*number) : std::get<std::string>(value);
}

// A file: URI for path. Everything but unreserved characters and '/' is percent-encoded, so
// '?', '#' and '%' in a name stay part of it.
std::string FileUri(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    const std::string text = absolute.empty() ? path : absolute.string();
    std::string uri = "file://";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

// The header says a newer SQLite wrote the file; SQLite would open it read-only for good.
bool WrittenByNewerSqlite(const std::string& path) {
    char header[20] = {};
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const ssize_t got = read(fd, header, sizeof header);
    close(fd);
    return got == static_cast<ssize_t>(sizeof header) &&
           std::memcmp(header, "SQLite format 3", 16) == 0 &&
           static_cast<unsigned char>(header[18]) > 2;
}

// Why the save at path cannot be written, in one line for the player, or empty when nothing
// stops it. Checked before SQLite opens anything, so a save in such a place is not touched.
std::string PlaceProblem(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    struct statvfs volume;
    if (statvfs(folder.c_str(), &volume) == 0) {
        if ((volume.f_flag & ST_RDONLY) != 0) {
            return path + " is on a read-only file system";
        }
        if (volume.f_bavail == 0) {
            return "the disk holding " + path + " is full";
        }
    }
    if (Exists(path) && access(path.c_str(), W_OK) != 0) {
        return path + " is read-only";
    }
    if (access(folder.c_str(), W_OK) != 0) {
        return "the folder " + folder + " is read-only";
    }
    for (const char* sidecar : kSidecars) {
        struct stat info;
        if (lstat((path + sidecar).c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return path + sidecar + " is not a file";
        }
    }
    return {};
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> SqliteStore::ReadEntries(
    const std::string& path, std::string& error) {
    std::optional<Values> values = ReadValues(path, error);
    if (!values) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(values->size());
    for (const auto& [key, value] : *values) {
        entries.emplace_back(key, ValueText(value));
    }
    return entries;
}

std::optional<SqliteStore::Values> SqliteStore::ReadValues(const std::string& path,
                                                           std::string& error) {
    if (path.empty()) {
        error = "no save file path";
        return std::nullopt;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = errno == ENOENT || errno == ENOTDIR
                    ? "no save file at " + path
                    : "cannot read save file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a save file";
        return std::nullopt;
    }
    // Without a -wal or -journal the file holds everything, and reading it as immutable keeps
    // SQLite from making the -wal and -shm a reader would otherwise leave behind.
    if (!IsFile(path + "-wal") && !IsFile(path + "-journal")) {
        return ReadFrom(FileUri(path) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY, path, error);
    }
    // A game has the save open (or was killed with it open): its -shm lets the log be read
    // without writing anything.
    if (IsFile(path + "-shm")) {
        if (auto entries = ReadFrom(FileUri(path) + "?mode=ro&readonly_shm=1", SQLITE_OPEN_READONLY,
                                    path, error)) {
            return entries;
        }
        // A game killed while it wrote can leave an -shm that a reader may not rebuild; a private
        // copy of the file and its log reads as the next launch will.
    }
    // A log without its -shm can only be read by making one, so a private copy is read instead.
    return ReadPrivateCopy(path, error);
}

std::optional<SqliteStore::Values> SqliteStore::ReadPrivateCopy(const std::string& path,
                                                                std::string& error) {
    std::error_code failed;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(failed);
    if (failed) {
        temporary = "/tmp";
    }
    std::string folder = (temporary / "save-copy-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        error = "cannot read save file " + path + ": no temporary folder (" + std::strerror(errno) +
                ")";
        return std::nullopt;
    }
    const std::string copy = folder + "/save.db";
    std::optional<Values> entries;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (!failed && IsFile(path + suffix)) {
            std::filesystem::copy_file(path + suffix, copy + suffix, failed);
        }
    }
    if (failed) {
        error = "cannot read save file " + path + ": " + failed.message();
    } else {
        entries = ReadFrom(FileUri(copy), SQLITE_OPEN_READWRITE, path, error);
    }
    std::filesystem::remove_all(folder, failed);
    return entries;
}

std::optional<SqliteStore::Values> SqliteStore::ReadFrom(const std::string& uri, int flags,
                                                         const std::string& path,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
    const auto finish = [&] {
        for (sqlite3_stmt* statement : statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(db);
    };
    const std::string notASave = path + " is not a valid save database";
    const std::string unreadable = "cannot read save file " + path;
    const auto fail = [&](int code) {
        error = (IsNotASave(code) ? notASave : unreadable) + " (" +
                (db != nullptr ? sqlite3_errmsg(db) : "out of memory") + ")";
        finish();
        return std::nullopt;
    };

    int code = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string check;
    code = Pragma(db, "PRAGMA quick_check(1)", check);
    if ((code & 0xff) == SQLITE_ERROR) {
        error = notASave + " (" + sqlite3_errmsg(db) + ")";  // an unsupported file format
        finish();
        return std::nullopt;
    }
    if (code != SQLITE_OK) {
        return fail(code);
    }
    if (check != "ok") {
        error = notASave + " (integrity check failed: " + check + ")";
        finish();
        return std::nullopt;
    }
    if (WrittenByNewerSqlite(path)) {
        error = notASave + " (written in a format this game can read but not write)";
        finish();
        return std::nullopt;
    }
    // A file with no tables at all is a save that was never written (a game killed while it
    // created it): the game starts it afresh, so it reads as empty.
    std::string tables;
    code = Pragma(db, "SELECT count(*) FROM sqlite_master", tables);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    if (tables == "0") {
        finish();
        return Values{};
    }
    // A table the game could not use is no save, as when the game opens it. Preparing writes
    // on a read-only connection is harmless; only running them would fail.
    for (const char* sql : kStatementSql) {
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        statements.push_back(statement);
        if ((code & 0xff) == SQLITE_ERROR) {
            error = notASave + " (unexpected table layout: " + sqlite3_errmsg(db) + ")";
            finish();
            return std::nullopt;
        }
        if (code != SQLITE_OK) {
            return fail(code);
        }
    }

    // Rows come in key order, and text sorts before blobs: in a save from before keys were
    // text, a blob key replaces a text one with the same bytes, as opening it for play would.
    Values entries;
    sqlite3_stmt* list = statements[List];
    while ((code = sqlite3_step(list)) == SQLITE_ROW) {
        entries.insert_or_assign(ColumnBytes(list, 0), ColumnValue(list, 1));
    }
    if (code != SQLITE_DONE) {
        return fail(code);
    }
    finish();
    return entries;
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const std::string& path, std::string& error,
                                                  bool* inUse) {
    if (inUse != nullptr) {
        *inUse = false;
    }
    if (path.empty()) {
        error = "no save file path";
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ignored;  // opening reports the problem more clearly
        std::filesystem::create_directories(folder, ignored);
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + " is not a save file";
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    if (!store->lock_.Acquire(path, error)) {
        if (inUse != nullptr) {
            *inUse = true;
        }
        return nullptr;
    }

    if (const std::string problem = PlaceProblem(path); !problem.empty()) {
        return OpenReadOnly(std::move(store), problem, error);
    }

    std::vector<bool> sidecarExisted;
    for (const char* sidecar : kSidecars) {
        sidecarExisted.push_back(Exists(path + sidecar));
    }

    std::string reason;
    Outcome outcome = store->Connect(reason);
    if (outcome == Outcome::NotASave) {
        if (!store->MoveAsideNotASave(reason, sidecarExisted, error)) {
            return nullptr;
        }
        outcome = store->Connect(reason);
    }
    if (outcome != Outcome::Ok) {
        store->Disconnect();
        error = reason;
        // The file may still read fine where something SQLite needs cannot be written.
        return Exists(path) ? OpenReadOnly(std::move(store), reason, error) : nullptr;
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(std::unique_ptr<SqliteStore> store,
                                                       const std::string& why, std::string& error) {
    // The player's progress is worth more than a session that saves: a save that cannot be
    // written is shown as it is, never replaced.
    const std::string& path = store->path_;
    std::string readError;
    std::optional<Values> values;
    if (Exists(path)) {
        values = ReadValues(path, readError);
        if (!values) {
            error = why + "; " + readError;
            return nullptr;
        }
    }
    store->Disconnect();
    store->readOnlyValues_ = values ? std::move(*values) : Values{};
    store->readOnlyReason_ = why;
    Log::Error("Save file " + path + " cannot be written (" + why +
               "); showing it read-only, progress will not be saved this session");
    return store;
}

bool SqliteStore::MoveAsideNotASave(const std::string& reason,
                                    const std::vector<bool>& sidecarExisted, std::string& error) {
    Disconnect();
    // Sidecars SQLite made while looking at the file hold nothing; only older ones move.
    for (size_t i = 0; i < kSidecars.size(); ++i) {
        if (!sidecarExisted[i]) {
            unlink((path_ + kSidecars[i]).c_str());
        }
    }
    const std::string aside = MoveAside(path_, error);
    if (aside.empty()) {
        error = path_ + " is not a valid save database (" + reason + ") and " + error;
        return false;
    }
    Log::Error("Save file " + path_ + " is not a valid save database (" + reason +
               "); moved it to " + aside + " and started a fresh save");
    return true;
}

std::string SqliteStore::DefaultPath(std::string_view folder) {
    // Relative or empty XDG_DATA_HOME values are invalid and ignored, as XDG asks.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (home == nullptr || home[0] == '\0') {
            return {};
        }
        base = std::string(home) + "/.local/share";
    }
    return base + "/" + std::string(folder) + "/save.db";
}

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

template <typename Change>
bool SqliteStore::Write(Change change) {
    if (IsReadOnly()) {
        return false;  // said once, at start-up
    }
    // Writing on would go to a file nobody will ever read again.
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved != 0) {
        ReportFailure(SQLITE_READONLY_DBMOVED,
                      WriteFailure("the file was moved or deleted while the game was running"));
        return false;
    }

    int code = Run(statements_[Begin]);
    if (code == SQLITE_OK && pendingClear_) {
        code = Run(statements_[Clear]);
    }
    for (auto it = pending_.begin(); code == SQLITE_OK && it != pending_.end(); ++it) {
        code = PutRow(it->first, it->second);
    }
    if (code == SQLITE_OK) {
        code = change();
    }
    if (code == SQLITE_OK) {
        code = Run(statements_[Commit]);
    }
    if (code != SQLITE_OK) {
        const std::string detail = sqlite3_errmsg(db_);
        // Some errors (a full disk among them) already rolled the transaction back.
        if (sqlite3_get_autocommit(db_) == 0) {
            Run(statements_[Rollback]);
        }
        ReportFailure(code, WriteFailure(detail));
        return false;
    }

    if (!reported_.empty()) {
        Log::Info("Save file " + path_ + " can be written again; progress is being saved");
        reported_.clear();
    }
    pending_.clear();
    pendingClear_ = false;
    return true;
}

SqliteStore::~SqliteStore() {
    if (beforeBatch_) {
        DropBatch();  // a batch left open is never committed
    }
    if (!IsReadOnly() && (!pending_.empty() || pendingClear_)) {
        Write([] { return SQLITE_OK; });  // one last try for what could not be saved
    }
    Disconnect();
}

SqliteStore::Outcome SqliteStore::Connect(std::string& error) {
    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return Failure(code, "cannot open " + path_, error);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be good, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Outcome outcome = CheckFile(error);
    if (outcome == Outcome::Ok) {
        outcome = SetUp(error);
    }
    if (outcome == Outcome::Ok) {
        outcome = PrepareStatements(error);
    }
    if (outcome != Outcome::Ok) {
        return outcome;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Outcome::Ok;
}

SqliteStore::Outcome SqliteStore::Failure(int code, std::string_view what,
                                          std::string& error) const {
    error = std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    return IsNotASave(code) ? Outcome::NotASave : Outcome::Failed;
}

SqliteStore::Outcome SqliteStore::CheckFile(std::string& error) {
    // Reading the header and every page here finds a damaged file now, not at the first write.
    std::string check;
    const int code = Pragma(db_, "PRAGMA quick_check(1)", check);
    if ((code & 0xff) == SQLITE_ERROR) {
        // The file opens but SQLite cannot use it (an unsupported file format, say).
        error = std::string("cannot read it: ") + sqlite3_errmsg(db_);
        return Outcome::NotASave;
    }
    if (code != SQLITE_OK) {
        return Failure(code, "cannot read it", error);
    }
    if (check != "ok") {
        error = "integrity check failed: " + check;
        return Outcome::NotASave;
    }
    // The place was found writable, so this is the file: its header says a newer SQLite wrote
    // it, and it would refuse every write.
    if (sqlite3_db_readonly(db_, "main") == 1 || WrittenByNewerSqlite(path_)) {
        error = "written in a format this game can read but not write";
        return Outcome::NotASave;
    }
    return Outcome::Ok;
}

SqliteStore::Outcome SqliteStore::SetUp(std::string& error) {
    std::string journalMode;
    int code = Pragma(db_, "PRAGMA journal_mode=WAL", journalMode);
    if (code != SQLITE_OK) {
        return Failure(code, "cannot switch it to WAL mode", error);
    }
    if (journalMode != "wal") {
        Log::Warning("Save file " + path_ + " cannot use WAL mode; using " + journalMode);
    }
    code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return Failure(code, "cannot set it up", error);
    }
    code = MigrateKeysToText(error);
    if ((code & 0xff) == SQLITE_ERROR) {
        error = "unexpected table layout: " + error;
        return Outcome::NotASave;
    }
    if (code != SQLITE_OK) {
        error = "cannot set it up: " + error;
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

SqliteStore::Outcome SqliteStore::PrepareStatements(std::string& error) {
    static_assert(kStatementSql.size() == StatementCount);
    for (size_t i = 0; i < statements_.size(); ++i) {
        const int code = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                            &statements_[i], nullptr);
        if (code == SQLITE_OK) {
            continue;
        }
        // The file reads fine, so a statement that does not fit it means a table we cannot use.
        if ((code & 0xff) == SQLITE_ERROR) {
            error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
            return Outcome::NotASave;
        }
        return Failure(code, "cannot prepare statements", error);
    }
    return Outcome::Ok;
}

int SqliteStore::MigrateKeysToText(std::string& error) {
    std::string keyType;
    int code = Pragma(db_, "SELECT type FROM pragma_table_info('kv') WHERE name = 'key'", keyType);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return code;
    }
    if (sqlite3_stricmp(keyType.c_str(), "TEXT") == 0) {
        return SQLITE_OK;
    }
    code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db_, kMigrateKeys, nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return code;
    }
    Log::Info("Save file " + path_ + " now stores its keys as text");
    return SQLITE_OK;
}

void SqliteStore::Disconnect() {
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) {
    const std::optional<Value> value = Find(key);
    const int32_t* number = value ? std::get_if<int32_t>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Store(key, value);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<Value> value = Find(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::move(*text) : std::string(defaultValue);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool SqliteStore::HasKey(std::string_view key) {
    return Find(key).has_value();
}

void SqliteStore::DeleteAll() {
    if (beforeBatch_ || !Write([this] { return Run(statements_[Clear]); })) {
        pending_.clear();
        pendingClear_ = true;
    }
}

std::vector<std::pair<std::string, std::string>> SqliteStore::Entries() {
    std::map<std::string, std::string, std::less<>> merged;
    if (IsReadOnly()) {
        if (!pendingClear_) {
            for (const auto& [key, value] : readOnlyValues_) {
                merged.emplace(key, ValueText(value));
            }
        }
    } else if (!pendingClear_) {
        sqlite3_stmt* list = statements_[List];
        int code;
        while ((code = sqlite3_step(list)) == SQLITE_ROW) {
            merged.emplace(ColumnBytes(list, 0), ValueText(ColumnValue(list, 1)));
        }
        if (code != SQLITE_DONE) {
            ReportFailure(code, "Could not read save file " + path_ + ": " + sqlite3_errmsg(db_));
        }
        sqlite3_reset(list);
    }
    for (const auto& [key, value] : pending_) {
        merged.insert_or_assign(key, ValueText(value));
    }
    return {merged.begin(), merged.end()};
}

std::optional<SqliteStore::Value> SqliteStore::Find(std::string_view key) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        return it->second;
    }
    if (pendingClear_) {
        return std::nullopt;
    }
    if (IsReadOnly()) {
        auto it = readOnlyValues_.find(key);
        return it != readOnlyValues_.end() ? std::optional<Value>(it->second) : std::nullopt;
    }
    sqlite3_stmt* get = statements_[Get];
    BindKey(get, 1, key);
    std::optional<Value> value;
    const int code = sqlite3_step(get);
    if (code == SQLITE_ROW) {
        value = ColumnValue(get, 0);
    } else if (code != SQLITE_DONE) {
        ReportFailure(code, "Could not read save file " + path_ + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return value;
}

void SqliteStore::Store(std::string_view key, Value value) {
    if (beforeBatch_ || !Write([&] { return PutRow(key, value); })) {
        pending_.insert_or_assign(std::string(key), std::move(value));
    }
}

int SqliteStore::PutRow(std::string_view key, const Value& value) {
    sqlite3_stmt* put = statements_[Put];
    BindKey(put, 1, key);
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(put, 2, *number);
    } else {
        BindBytes(put, 2, std::get<std::string>(value));
    }
    return Run(put);
}

std::string SqliteStore::WriteFailure(std::string_view detail) const {
    return "Could not write save file " + path_ + ": " + std::string(detail) +
           ". Progress is kept for this session and saved once writing works again";
}

void SqliteStore::OpenBatch() {
    beforeBatch_.emplace(pending_, pendingClear_);
}

void SqliteStore::CommitBatch() {
    beforeBatch_.reset();
    // The batch and whatever failed before it go in one transaction; a failure keeps them all
    // in memory, as for a single write.
    if (!pending_.empty() || pendingClear_) {
        Write([] { return SQLITE_OK; });
    }
}

void SqliteStore::DropBatch() {
    if (beforeBatch_) {
        std::tie(pending_, pendingClear_) = std::move(*beforeBatch_);
        beforeBatch_.reset();
    }
}

void SqliteStore::ReportFailure(int code, const std::string& message) {
    if (reported_.insert(code).second) {
        Log::Error(message);  // one line per kind of failure, not one per write
    }
}

}  // namespace engine
