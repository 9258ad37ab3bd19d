#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Generational handle of an engine object. Generation 0 never names a live object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept {
        return (static_cast<size_t>(id.generation) << 32) ^ id.index;
    }
};
