#pragma once

#include <cstddef>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

// The one way to visit an object's components while the visits may add components, destroy
// components or destroy the object itself. Slots are walked by index, never by iterator: a
// removed component leaves an empty slot and an added one is appended, so an index keeps naming
// the same component. Before each slot the object is looked up again by its handle, and the walk
// ends once it is gone.
class ComponentWalk {
public:
    // Whether components added during the walk are visited too.
    enum class Added { Visited, Skipped };

    // Calls `visit(owner, component)` for each filled slot of `object` in order, with the owner
    // looked up again for that slot; `visit` returns false to end the walk.
    template <class Visit>
    static void Run(const GameObject& object, Added added, Visit visit) {
        const ObjectId objectId = object.Id();
        const size_t end = object.components_.size();
        for (size_t i = 0;; ++i) {
            auto* owner = static_cast<GameObject*>(Object::Resolve(objectId));
            if (owner == nullptr || i >= owner->components_.size() ||
                (added == Added::Skipped && i >= end)) {
                return;
            }
            if (Component* component = owner->components_[i].get()) {
                if (!visit(*owner, *component)) {
                    return;
                }
            }
        }
    }
};

}  // namespace engine
