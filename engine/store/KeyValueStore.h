#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Persistent player data as key/value pairs. A key holds one integer or one string; setting it
// with the other type replaces the value, and reading it with the other type gives the default.
// Keys and values are arbitrary bytes. Implementations never throw; failures go to the log.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key with its value as text (integers in decimal), sorted by key bytes. For
    // --dump-save and tests.
    virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;
};

}  // namespace engine
