#pragma once

namespace engine {
class Scene;
}
class GameContent;

// The traffic test scene: the street-grid district seen from high above, with its traffic network
// drawn as thin ribbons (cars yellow, pedestrians blue, the train red).
class TrafficTestScene {
public:
    static void Build(engine::Scene& scene, const GameContent& content);
};
