#pragma once

namespace engine {
class Scene;
}
class GameContent;

// The game scene, one for every level: the district, the camera that follows the bus, the level
// handler, and the driving, pause, boarding, win and lose screens.
class GameScene {
public:
    static void Build(engine::Scene& scene, const GameContent& content);
};
