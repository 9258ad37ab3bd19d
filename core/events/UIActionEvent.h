#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

namespace Quorvane::Events {

// A generic action of a user-interface control, told apart by its id.
class UIActionEvent : public EventClass<UIActionEvent, UIEvent> {
public:
    int32_t ID() const { return id_; }
    void SetID(int32_t value) { id_ = value; }

private:
    int32_t id_ = 0;
};

}  // namespace Quorvane::Events
