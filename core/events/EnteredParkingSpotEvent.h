#pragma once

#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"

class ParkingSpotTrigger;

// A car entered a parking spot's trigger.
class EnteredParkingSpotEvent
    : public Quorvane::Events::EventClass<EnteredParkingSpotEvent, Quorvane::Events::GameEvent> {
public:
    EnteredParkingSpotEvent(ParkingSpotTrigger* myTrigger, bool carIsInRightDirection)
        : MyTrigger(myTrigger), CarIsInRightDirection(carIsInRightDirection) {}

    ParkingSpotTrigger* MyTrigger = nullptr;
    bool CarIsInRightDirection = false;
};
