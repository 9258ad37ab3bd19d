#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/object/CloneMap.h"
#include "engine/object/Object.h"

namespace engine {

// A reference to a game object or component that tests false once its target is destroyed.
// Copying a Ref while a hierarchy is being cloned retargets it to the clone of its target when the
// target is part of that hierarchy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target != nullptr ? target->Id() : ObjectId{}) {}
    Ref(T& target) : id_(target.Id()) {}
    Ref(const Ref& other) : id_(Remap(other.id_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(Remap(other.Id())) {}

    Ref& operator=(const Ref& other) {
        id_ = Remap(other.id_);
        return *this;
    }
    Ref& operator=(T* target) {
        id_ = target != nullptr ? target->Id() : ObjectId{};
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static ObjectId Remap(ObjectId id) {
        CloneMap* clone = CloneMap::Active();
        return clone != nullptr ? clone->Map(id) : id;
    }
    ObjectId id_;
};

}  // namespace engine
