#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/HitTrigger.h"

class LevelHandler;
namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A bus stop. Tells the level handler when the bus stands in both of its areas (with the stop's
// heading when it asks for one) and when it leaves them.
class ParkingSpotTrigger : public engine::ComponentBase<ParkingSpotTrigger> {
public:
    engine::Ref<engine::Transform> theCar;
    engine::Ref<LevelHandler> theLevelManager;
    bool hitSpot1 = false;
    bool hitSpot2 = false;
    bool CarShouldBeFacingTheSameDirection = false;
    bool facingRightDirection = true;

    // From one of its hit triggers.
    void EnteredTrigger(engine::Collider* enteredCollider, HitTrigger::HitSpot hitSpot,
                        bool entered);
};
