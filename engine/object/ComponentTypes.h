#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// Answers "is this component a T?" for the component queries without a dynamic_cast per
// component and query. Each concrete class gets a small number the first time one of its
// components is asked about, each asked-for type another, and the answer for a pair is worked
// out once with a dynamic_cast and remembered: a class never stops being what it derives from.
// Only the frame thread asks.
class ComponentTypes {
public:
    // `C` is Component; a parameter, so the body waits until Component is complete.
    template <class T, class C>
    static T* As(C& component) {
        if constexpr (std::is_same_v<T, C>) {
            return &component;
        } else if constexpr (!std::is_base_of_v<C, T>) {
            // An interface beside Component (a second base) is rare; it takes the plain cast.
            return dynamic_cast<T*>(&component);
        } else {
            const uint32_t concrete = Number(component);
            const uint32_t asked = AskedId<T>();
            std::vector<int8_t>& row = answers_[concrete];
            if (asked >= row.size() || row[asked] == 0) {
                Learn(row, asked, dynamic_cast<T*>(&component) != nullptr);
            }
            return row[asked] > 0 ? static_cast<T*>(&component) : nullptr;
        }
    }

    // Per-frame hooks (bit 1 << Lifecycle::Hook) the component's class is known not to
    // override.
    template <class C>
    static uint8_t UnusedHooks(C& component) {
        return unusedHooks_[Number(component)];
    }
    // Records that the class does not override `bit`; true when that was not known before.
    static bool LearnUnused(Component& component, uint8_t bit);

private:
    template <class C>
    static uint32_t Number(C& component) {
        return component.typeIndex_ != 0 ? component.typeIndex_ : Register(component);
    }
    template <class T>
    static uint32_t AskedId() {
        static const uint32_t id = nextAsked_++;
        return id;
    }
    // Numbers the component's concrete class (from 1) and remembers it in the component.
    static uint32_t Register(Component& component);
    static void Learn(std::vector<int8_t>& row, uint32_t asked, bool is);

    // [concrete class][asked-for type]: 0 not yet known, 1 is one, -1 is not.
    static inline std::vector<std::vector<int8_t>> answers_;
    static inline std::vector<uint8_t> unusedHooks_;  // by concrete class
    static inline uint32_t nextAsked_ = 0;
};

}  // namespace engine
