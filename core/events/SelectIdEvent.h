#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

// Base of the selection events. The new index is `index`, or `index` added to the listener's
// current index when addToCurrentSelectedId is set; the listener then clamps it into its range
// (stopAtEnd) or wraps it around.
class SelectIdEvent
    : public Quorvane::Events::EventClass<SelectIdEvent, Quorvane::Events::UIEvent> {
public:
    SelectIdEvent(int32_t index, bool addToCurrentSelectedId, bool stopAtEnd)
        : index(index), addToCurrentSelectedId(addToCurrentSelectedId), stopAtEnd(stopAtEnd) {}

    int32_t index = 0;
    bool addToCurrentSelectedId = false;
    bool stopAtEnd = false;
};
