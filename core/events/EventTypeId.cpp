#include "core/events/EventTypeId.h"

namespace Quorvane::Events::detail {

EventTypeId NextEventTypeId() {
    static EventTypeId next = 0;
    return next++;
}

}  // namespace Quorvane::Events::detail
