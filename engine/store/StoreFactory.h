#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Picks the store the game runs with.
class StoreFactory {
public:
    // The SQLite save at path. When no save can be opened or created there, logs that progress
    // will not be saved and returns a memory store, so the game still runs.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
};

}  // namespace engine
