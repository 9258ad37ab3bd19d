#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class CarController;
namespace engine {
class ParticleSystem;
}

// The spray a bus's rear wheels throw up off a wet road: none while it stands, thicker the
// faster it goes, blown back from the wheels. Sits on the spray's particle system, a child of
// the bus.
class WheelSpray final : public engine::ComponentBase<WheelSpray> {
public:
    engine::Ref<CarController> car;
    engine::Ref<engine::ParticleSystem> spray;

    // How much of the pool flies at `speed` (the bus's speed units): 0 standing, 1 when fast.
    static float DensityAt(float speed);

    void Update() override;

    // Below this `speed` the tyres lift no water.
    static constexpr float kDrySpeed = 4.0f;
    // At this `speed` and above the spray is at its thickest.
    static constexpr float kFullSpeed = 45.0f;
};
