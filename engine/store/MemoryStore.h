#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Keeps everything in memory: for tests, and for sessions whose save file cannot be used.
class MemoryStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Entries() override;

private:
    using Value = std::variant<int32_t, std::string>;
    // std::map orders keys by unsigned bytes, the same order SQLite uses for the save file.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
