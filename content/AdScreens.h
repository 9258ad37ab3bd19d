#pragma once

namespace engine {
class Scene;
}

// The advertising side of the game: the object that lives across scene loads with the ads
// handler, the video network and the game's own advertising source, and the card they show
// over every other screen.
class AdScreens {
public:
    // Above the loading screen, the topmost screen of the game.
    static constexpr int kCanvasOrder = 2000;

    static void Build(engine::Scene& scene);
};
