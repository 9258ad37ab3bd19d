#pragma once

#include <cstdint>
#include <vector>

#include "app/play/CachedObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"

// Every scene object of type T, as engine::FindObjectsOfType finds them, for objects built with
// their scene: looked for once per scene load (see SceneLoads); Get leaves out those destroyed,
// disabled or inactive since, and does not see ones added later.
template <class T>
class CachedObjects {
public:
    // Into `found` (cleared first), in FindObjectsOfType's order.
    void Get(uint64_t sceneLoads, std::vector<T*>& found) {
        if (!resolved_ || sceneLoads != loads_) {
            resolved_ = true;
            loads_ = sceneLoads;
            engine::FindObjectsOfType(found);
            all_.assign(found.begin(), found.end());
            return;
        }
        found.clear();
        for (const engine::Ref<T>& ref : all_) {
            if (T* object = ref.Get(); object != nullptr && CachedObject<T>::Usable(*object)) {
                found.push_back(object);
            }
        }
    }

private:
    std::vector<engine::Ref<T>> all_;
    uint64_t loads_ = 0;
    bool resolved_ = false;
};
