#include "level/ParkingSpotTrigger.h"

#include "core/UtilityFunctions.h"
#include "engine/object/Transform.h"
#include "level/LevelHandler.h"

void ParkingSpotTrigger::EnteredTrigger(engine::Collider*, HitTrigger::HitSpot hitSpot,
                                        bool entered) {
    const bool bothBefore = hitSpot1 && hitSpot2;
    if (hitSpot == HitTrigger::HitSpot::HitSpot1) {
        hitSpot1 = entered;
    } else if (hitSpot == HitTrigger::HitSpot::HitSpot2) {
        hitSpot2 = entered;
    } else {
        return;
    }
    LevelHandler* handler = theLevelManager.Get();
    if (handler == nullptr) {
        return;
    }
    const bool bothNow = hitSpot1 && hitSpot2;
    if (bothBefore && !bothNow) {
        handler->LeftHitSpots(this);
    } else if (bothNow && !bothBefore) {
        if (CarShouldBeFacingTheSameDirection && theCar) {
            facingRightDirection = UtilityFunctions::RoughlyEqualRotations(
                theCar->eulerAngles(), transform().eulerAngles(), 75.0f, true, true, true);
        }
        handler->EnteredBothHitSpots(this, facingRightDirection);
    }
}
