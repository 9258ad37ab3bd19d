#pragma once

#include <glm/glm.hpp>

#include "level/Weather.h"

class CarController;
namespace engine {
class GameObject;
}

// The weather as particles: rain, snow or leaves in the air around the camera, and the spray a
// bus throws up in the rain. Pools are sized for what looks right at the High quality; each
// system thins itself out on lower ones.
class WeatherEffects {
public:
    static constexpr int kRainDrops = 4000;
    static constexpr int kSnowFlakes = 3000;
    static constexpr int kLeaves = 300;
    static constexpr int kSprayDrops = 240;

    // What falls or blows in `weather`, as children of `parent`; nothing for Weather::None.
    // `wind` is the wind the trees bend in (the leaves fly with it).
    static void Build(engine::GameObject& parent, Weather weather, glm::vec3 wind);

    // Spray behind the rear wheels of `bus` (children named "Wheel ..."), following `car`'s
    // speed; nullptr for a bus without wheels.
    static engine::GameObject* Spray(engine::GameObject& bus, CarController* car);
};
