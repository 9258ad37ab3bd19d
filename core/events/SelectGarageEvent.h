#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/SelectIdEvent.h"

// Moves the garage's selection within the current customisation category.
class SelectGarageEvent : public Quorvane::Events::EventClass<SelectGarageEvent, SelectIdEvent> {
public:
    SelectGarageEvent(int32_t index, bool addToCurrentSelectedId, bool stopAtEnd)
        : EventClass(index, addToCurrentSelectedId, stopAtEnd) {}
};
