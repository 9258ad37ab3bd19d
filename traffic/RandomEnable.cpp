#include "traffic/RandomEnable.h"

#include "core/UtilityFunctions.h"
#include "engine/random/Random.h"

namespace Traffic {

void RandomEnable::Start() {
    if (!(engine::Random::Value() < chanceOnEnable)) {
        UtilityFunctions::ChangeActiveState(&gameObject(), false);
    }
}

}  // namespace Traffic
