#include "engine/store/Store.h"

#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& Store::Current() {
    if (!Slot()) {
        Slot() = std::make_unique<MemoryStore>();
    }
    return *Slot();
}

void Store::Use(std::unique_ptr<KeyValueStore> store) {
    Slot() = std::move(store);
}

}  // namespace engine
