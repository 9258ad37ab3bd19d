#pragma once

#include "core/SetToActivity.h"
#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

namespace Bus_UI {

// Turns the game's pause on (Active), off (Inactive) or inverts it (Toggle).
class PauseEvent : public Quorvane::Events::EventClass<PauseEvent, Quorvane::Events::GameEvent> {
public:
    explicit PauseEvent(SetToActivity setPauseToActivity)
        : SetPauseToActivity(setPauseToActivity) {}

    SetToActivity SetPauseToActivity = SetToActivity::Active;
};

}  // namespace Bus_UI
