#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/ObjectId.h"

namespace engine {

class Object;

// The slot table behind ObjectId: one slot per handle, reused with a new generation after release.
class ObjectTable {
public:
    static ObjectId Allocate();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);
    static size_t LiveCount() { return live_; }

    static Object* Resolve(ObjectId id) {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline size_t live_ = 0;
};

}  // namespace engine
