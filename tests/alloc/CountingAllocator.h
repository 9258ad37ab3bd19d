#pragma once

// A replacement of the global operator new that counts every allocation. Linked only into the
// *_alloc suites: each is its own executable, so the replacement never leaks into the others.
class CountingAllocator {
public:
    // Allocations made so far by the whole program.
    static long Count();
};
