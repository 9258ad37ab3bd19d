#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Keeps everything in memory: for tests, and for sessions whose save file cannot be used.
class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;
    // A session that cannot save: the store says so, with the reason, through IsReadOnly.
    explicit MemoryStore(std::string readOnlyReason);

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

protected:
    void OpenBatch() override;
    void CommitBatch() override;
    void DropBatch() override;

private:
    using Values = std::map<std::string, Value, std::less<>>;
    // std::map orders keys by unsigned bytes, the same order SQLite uses for the save file.
    Values values_;
    // What the values were when the open batch started, to go back to if it is dropped.
    std::optional<Values> beforeBatch_;
    std::string readOnlyReason_;
};

}  // namespace engine
