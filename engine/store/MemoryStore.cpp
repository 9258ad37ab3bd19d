/*
 * Serves reads and writes straight from one ordered map, so a change is visible at once, inside a
 * batch or out. Opening a batch copies the whole map; dropping it puts that copy back, and
 * committing merely discards it. The base class calls these hooks for the outermost batch only, so
 * one copy is enough.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

MemoryStore::MemoryStore(std::string readOnlyReason) : readOnlyReason_(std::move(readOnlyReason)) {}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // Null when the key holds a string, so a type mismatch gives the default instead of throwing.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

std::optional<KeyValueStore::Value> MemoryStore::Find(std::string_view key) {
    auto it = values_.find(key);
    return it != values_.end() ? std::optional<Value>(it->second) : std::nullopt;
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

std::vector<std::pair<std::string, std::string>> MemoryStore::Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        const int32_t* number = std::get_if<int32_t>(&value);
        // A null number means the string alternative is held, which is what std::get needs.
        entries.emplace_back(
            key, number != nullptr ? std::to_string(*number) : std::get<std::string>(value));
    }
    return entries;
}

void MemoryStore::OpenBatch() {
    beforeBatch_ = values_;
}

void MemoryStore::CommitBatch() {
    beforeBatch_.reset();
}

void MemoryStore::DropBatch() {
    if (beforeBatch_) {
        // Moving the map out leaves the optional engaged, so the reset is still needed to discard
        // the snapshot.
        values_ = std::move(*beforeBatch_);
        beforeBatch_.reset();
    }
}

}  // namespace engine
