#pragma once

namespace engine {
class Scene;
}

// The game scene: one for every level. Until the level play exists it shows the street with the
// driving screen, the pause screen and the boarding, win and lose panels.
class GameScene {
public:
    static void Build(engine::Scene& scene);
};
