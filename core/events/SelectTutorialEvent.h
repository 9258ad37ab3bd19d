#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/SelectIdEvent.h"

namespace Bus_UI {

// Turns the tutorial pop-up to a page.
class SelectTutorialEvent
    : public Quorvane::Events::EventClass<SelectTutorialEvent, ::SelectIdEvent> {
public:
    SelectTutorialEvent(int32_t index, bool addToCurrentSelectedId, bool stopAtEnd)
        : EventClass(index, addToCurrentSelectedId, stopAtEnd) {}
};

}  // namespace Bus_UI
