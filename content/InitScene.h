#pragma once

class GameContent;
namespace engine {
class Scene;
}

// The initialisation scene: the persistent managers, each on an object of its own, and the
// start-up manager that opens the menu.
class InitScene {
public:
    static void Build(engine::Scene& scene, const GameContent& content);
};
