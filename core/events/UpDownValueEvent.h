#pragma once

#include "core/events/EventClass.h"
#include "core/events/UIUpdateValueEvent.h"

namespace Quorvane::Events {

// A value stepped up or down by a user-interface control.
class UpDownValueEvent : public EventClass<UpDownValueEvent, UIUpdateValueEvent> {
public:
    float NewValue() const { return newValue_; }
    void SetNewValue(float value) { newValue_ = value; }

private:
    float newValue_ = 0.0f;
};

}  // namespace Quorvane::Events
