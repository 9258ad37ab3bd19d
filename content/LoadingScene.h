#pragma once

namespace engine {
class Scene;
}

// The loading screen, loaded on top of the scene it replaces: the "Loading" text with its dots,
// the tap prompt and a full-screen button.
class LoadingScene {
public:
    static void Build(engine::Scene& scene);
};
