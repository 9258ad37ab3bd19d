/*
 * Counts nested batches so that only the outermost one reaches the storage hooks, where a single
 * uncommitted level drops them all.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/StoreBatch.h"

namespace engine {

StoreBatch KeyValueStore::Batch() {
    return StoreBatch(*this);
}

void KeyValueStore::JoinBatch() {
    if (batchDepth_++ == 0) {
        batchAbandoned_ = false;
        OpenBatch();
    }
}

void KeyValueStore::LeaveBatch(bool committed) {
    // At depth 2, LeaveBatch(false) followed by LeaveBatch(true) still ends in DropBatch.
    batchAbandoned_ = batchAbandoned_ || !committed;
    if (--batchDepth_ > 0) {
        return;
    }
    if (batchAbandoned_) {
        DropBatch();
    } else {
        CommitBatch();
    }
    batchAbandoned_ = false;
}

}  // namespace engine
