#pragma once

#include "traffic/Behaviour.h"

namespace Traffic {

// Something whose animation follows a behaviour: people at stops, passengers, pedestrians.
class IAnimateBehaviour {
public:
    virtual ~IAnimateBehaviour() = default;
    virtual void SwitchAnimation(Behaviour newBehaviour) = 0;
    virtual void SwitchAnimation() = 0;
};

}  // namespace Traffic
