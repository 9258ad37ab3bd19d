#include "engine/store/StoreFactory.h"

#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> StoreFactory::Open(const std::string& path, std::string& inUse) {
    std::string error;
    bool busy = false;
    if (std::unique_ptr<SqliteStore> store = SqliteStore::TryOpen(path, error, &busy)) {
        return store;
    }
    if (busy) {
        inUse = error;
        return nullptr;
    }
    Log::Error("Could not open or create save file " + path + " (" + error +
               "); progress will not be saved this session");
    return std::make_unique<MemoryStore>(error);
}

}  // namespace engine
