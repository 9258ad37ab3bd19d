#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

class LevelPack;

// The current level pack changed; null when there is no current pack any more.
class SucceedSwitchLevelPackEvent
    : public Quorvane::Events::EventClass<SucceedSwitchLevelPackEvent,
                                          Quorvane::Events::GameEvent> {
public:
    explicit SucceedSwitchLevelPackEvent(LevelPack* switchedLevelPack)
        : SwitchedLevelPack(switchedLevelPack) {}

    LevelPack* SwitchedLevelPack = nullptr;
};
