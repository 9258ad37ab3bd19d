#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/SelectIdEvent.h"

// Selects a level pack. IsNull leads the constructor's arguments, before the selection fields.
class SelectLevelPackEvent
    : public Quorvane::Events::EventClass<SelectLevelPackEvent, SelectIdEvent> {
public:
    SelectLevelPackEvent(bool isNull, int32_t index, bool addToCurrentSelectedId, bool stopAtEnd)
        : EventClass(index, addToCurrentSelectedId, stopAtEnd), IsNull(isNull) {}

    bool IsNull = false;
};
