#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/SelectIdEvent.h"

namespace Bus_UI {

// Chooses one of the bus's camera view points.
class SelectCameraEvent : public Quorvane::Events::EventClass<SelectCameraEvent, ::SelectIdEvent> {
public:
    SelectCameraEvent(int32_t index, bool addToCurrentSelectedId, bool stopAtEnd)
        : EventClass(index, addToCurrentSelectedId, stopAtEnd) {}
};

}  // namespace Bus_UI
