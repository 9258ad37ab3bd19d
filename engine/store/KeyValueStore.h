#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class StoreBatch;

// Persistent player data as key/value pairs. A key holds one integer or one string; setting it
// with the other type replaces the value, and reading it with the other type gives the default.
// Keys and values are arbitrary bytes. Implementations never throw; failures go to the log.
class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;

    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // The value as it is held, whatever its type; nothing when the key is missing.
    virtual std::optional<Value> Find(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key with its value as text (integers in decimal), sorted by key bytes. For
    // --dump-save and tests.
    virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;

    // True when changes stay in memory for this session only (a save that cannot be written);
    // the reason is one line for the player.
    virtual bool IsReadOnly() const { return false; }
    virtual std::string ReadOnlyReason() const { return {}; }
    // Where the values are kept, as the store was opened (a save file's path, as given); empty
    // for a store that lives in memory only.
    virtual std::string Location() const { return {}; }

    // Starts a batch: every change made until its Commit is written together, or not at all
    // when the batch ends without Commit. A batch started inside another joins it; only the
    // outermost Commit writes. Reads inside a batch see its changes.
    StoreBatch Batch();

protected:
    // The outermost batch opens, commits or is dropped. Changes made between OpenBatch and
    // either of the others belong to it.
    virtual void OpenBatch() = 0;
    virtual void CommitBatch() = 0;
    virtual void DropBatch() = 0;

private:
    friend class StoreBatch;
    void JoinBatch();
    void LeaveBatch(bool committed);

    int batchDepth_ = 0;
    // An inner batch ended without Commit: the outer one then writes nothing either.
    bool batchAbandoned_ = false;
};

}  // namespace engine
