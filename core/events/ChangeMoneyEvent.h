#pragma once

#include <cstdint>

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

namespace Bus_UI {

// The player's money is about to change from OldMoney to NewMoney.
class ChangeMoneyEvent
    : public Quorvane::Events::EventClass<ChangeMoneyEvent, Quorvane::Events::GameEvent> {
public:
    ChangeMoneyEvent(int32_t oldMoney, int32_t newMoney) : OldMoney(oldMoney), NewMoney(newMoney) {}

    int32_t OldMoney = 0;
    int32_t NewMoney = 0;
};

}  // namespace Bus_UI
