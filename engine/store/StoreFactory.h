#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Picks the store the game runs with.
class StoreFactory {
public:
    // The SQLite save at path. When no save can be opened or created there, logs that progress
    // will not be saved and returns a read-only memory store, so the game still runs. Returns
    // nullptr, with the reason in inUse, only when another copy of the game has the save open.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, std::string& inUse);
};

}  // namespace engine
