#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

namespace Traffic {
class BaseParkingGate;
}  // namespace Traffic

// A barrier gate has come to rest open. Every gate raises it, so a listener that follows one gate
// (a level crossing follows its first) compares MyGate.
class GatesOpenedEvent
    : public Quorvane::Events::EventClass<GatesOpenedEvent, Quorvane::Events::GameEvent> {
public:
    explicit GatesOpenedEvent(Traffic::BaseParkingGate* myGate) : MyGate(myGate) {}

    Traffic::BaseParkingGate* MyGate = nullptr;
};
