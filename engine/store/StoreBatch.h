#pragma once

namespace engine {

class KeyValueStore;

// One decision's changes to a store, written together by Commit; ending the scope without
// Commit throws them away. Made by KeyValueStore::Batch; must not outlive its store.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store);
    ~StoreBatch();
    StoreBatch(StoreBatch&& other) noexcept;
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
    StoreBatch& operator=(StoreBatch&&) = delete;

    void Commit();

private:
    KeyValueStore* store_;
};

}  // namespace engine
