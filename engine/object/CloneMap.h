#pragma once

#include <unordered_map>

#include "engine/object/ObjectId.h"

namespace engine {

// While a hierarchy is being cloned, maps every source object's handle to the handle reserved for
// its copy. Object and Ref<T> copy constructors consult the active map, which is how references
// inside a cloned hierarchy come out pointing at the clone with no per-class code.
class CloneMap {
public:
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    // Reserves a handle for the copy of `source`.
    void Reserve(ObjectId source);
    // The handle reserved for the copy of `source`, or `source` itself when it is outside the
    // clone.
    ObjectId Map(ObjectId source) const;
    bool Contains(ObjectId source) const { return map_.count(source) != 0; }

    // The map of the clone in progress, or nullptr.
    static CloneMap* Active() { return active_; }

private:
    std::unordered_map<ObjectId, ObjectId> map_;
    CloneMap* previous_;
    static inline CloneMap* active_ = nullptr;  // objects are made on the game thread only
};

}  // namespace engine
