#pragma once

#include <string>

#include "engine/object/ObjectId.h"
#include "engine/object/ObjectTable.h"

namespace engine {

// Base of everything a Ref<T> can point at (game objects and components). Each object owns a slot
// in a process-wide table; the slot's generation changes when the object dies, so stale handles
// resolve to nothing instead of dangling.
class Object {
public:
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // Name used in log lines and error messages.
    virtual std::string DebugName() const { return "Object"; }

    // The live object a handle names, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id) { return ObjectTable::Resolve(id); }
    static bool IsAlive(ObjectId id) { return ObjectTable::Resolve(id) != nullptr; }

    // Number of live objects, for leak checks in tests.
    static size_t LiveCount();

protected:
    Object();
    // A copy is a new object: it takes the handle reserved for it by an active clone, or a new one.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }

private:
    friend class CloneMap;
    ObjectId id_;
};

}  // namespace engine
