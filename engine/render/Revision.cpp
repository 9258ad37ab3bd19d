/*
 * Draws numbers from one atomic counter, so concurrent callers get different ones.
 */
#include "engine/render/Revision.h"

#include <atomic>

namespace engine {

uint64_t Revision::Next() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace engine
