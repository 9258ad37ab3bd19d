#include "engine/object/CloneMap.h"

#include "engine/object/ObjectTable.h"

namespace engine {

CloneMap::CloneMap() : previous_(active_) {
    active_ = this;
}

CloneMap::~CloneMap() {
    active_ = previous_;
    // Handles reserved for copies that were never made go back to the table.
    for (const auto& [source, copy] : map_) {
        if (ObjectTable::Resolve(copy) == nullptr) {
            ObjectTable::Release(copy);
        }
    }
}

void CloneMap::Reserve(ObjectId source) {
    if (!map_.count(source)) {
        map_.emplace(source, ObjectTable::Allocate());
    }
}

ObjectId CloneMap::Map(ObjectId source) const {
    auto it = map_.find(source);
    return it == map_.end() ? source : it->second;
}

}  // namespace engine
