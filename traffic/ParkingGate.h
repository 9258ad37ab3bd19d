#pragma once

#include "engine/object/Component.h"
#include "traffic/BaseParkingGate.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Traffic {

// A gate on its own trigger volume: open while the bus is inside, closed a while after it left.
class ParkingGate : public engine::ComponentBase<ParkingGate, BaseParkingGate> {
public:
    // The bus's colliders inside the volume; the bus may be made of several.
    int objectsInside = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Traffic
