#pragma once

#include <vector>

#include "engine/object/ObjectId.h"
#include "engine/object/Routine.h"

namespace engine {

class Component;

// Keeps the running routines and resumes them once per frame, after Update. A routine ends with
// its component: it is dropped when the component is destroyed or its object deactivated.
class RoutineRunner {
public:
    static void Start(Component& owner, Routine routine);
    static void StopOwner(ObjectId owner);
    static void StopObject(ObjectId gameObject);
    static void Update();
    // Routines still running.
    static size_t Count();
    static void Clear() { routines_.clear(); }

private:
    struct Entry {
        ObjectId owner;
        ObjectId gameObject;
        Routine routine;
        bool stopped = false;
    };
    static inline std::vector<Entry> routines_;
};

}  // namespace engine
