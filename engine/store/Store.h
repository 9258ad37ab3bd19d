#pragma once

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

// The game's persistent store. The program installs the real one at start-up; until then (and in
// tests that install none) an in-memory store is used.
class Store {
public:
    static KeyValueStore& Current();
    static void Use(std::unique_ptr<KeyValueStore> store);
};

}  // namespace engine
