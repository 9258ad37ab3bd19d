#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

class Mission;

// A mission's goals decided its state, Completed or Failed_Mission; handlers check which.
class MissionCompletionEvent
    : public Quorvane::Events::EventClass<MissionCompletionEvent, Quorvane::Events::GameEvent> {
public:
    explicit MissionCompletionEvent(Mission* theMission) : TheMission(theMission) {}

    Mission* TheMission = nullptr;
};
