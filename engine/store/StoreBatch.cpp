#include "engine/store/StoreBatch.h"

#include "engine/store/KeyValueStore.h"

namespace engine {

StoreBatch::StoreBatch(KeyValueStore& store) : store_(&store) {
    store_->JoinBatch();
}

StoreBatch::StoreBatch(StoreBatch&& other) noexcept : store_(other.store_) {
    other.store_ = nullptr;
}

StoreBatch::~StoreBatch() {
    if (store_ != nullptr) {
        store_->LeaveBatch(false);
    }
}

void StoreBatch::Commit() {
    if (store_ != nullptr) {
        store_->LeaveBatch(true);
        store_ = nullptr;
    }
}

}  // namespace engine
