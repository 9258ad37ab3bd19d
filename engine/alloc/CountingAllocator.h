#pragma once

namespace engine {

// A replacement of the global operator new that counts every allocation. Linked only into the
// game's executable (its bench reports allocations per frame) and the *_alloc test suites, so the
// replacement never reaches the other suites.
class CountingAllocator {
public:
    // Allocations made so far by the whole program, on every thread.
    static long Count();
};

}  // namespace engine
