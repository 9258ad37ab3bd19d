#include "engine/object/Object.h"

#include <vector>

#include "engine/object/CloneMap.h"
#include "engine/object/ObjectTable.h"

namespace engine {

Object::Object() : id_(ObjectTable::Allocate()) {
    ObjectTable::Bind(id_, this);
}

Object::Object(const Object& other) {
    CloneMap* clone = CloneMap::Active();
    if (clone != nullptr && clone->Contains(other.id_)) {
        id_ = clone->Map(other.id_);
    } else {
        id_ = ObjectTable::Allocate();
    }
    ObjectTable::Bind(id_, this);
}

Object::~Object() {
    ObjectTable::Release(id_);
}

size_t Object::LiveCount() {
    return ObjectTable::LiveCount();
}

}  // namespace engine
