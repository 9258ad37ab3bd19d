#include "engine/object/ObjectTable.h"

namespace engine {

ObjectId ObjectTable::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = nullptr;
    return ObjectId{index, slots_[index].generation};
}

void ObjectTable::Bind(ObjectId id, Object* object) {
    Slot& slot = slots_[id.index];
    if (slot.object == nullptr && object != nullptr) {
        ++live_;
    }
    slot.object = object;
}

void ObjectTable::Release(ObjectId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = slots_[id.index];
    if (slot.object != nullptr) {
        --live_;
    }
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(id.index);
}

}  // namespace engine
