#pragma once

namespace engine {
class Scene;
}

// The menu scene: main menu (and its tutorial variant), level selection, shop, garage and the
// leave-the-game confirmation, with the settings, rating, tutorial and not-enough-gold pop-ups.
class MenuScene {
public:
    // Level buttons on the level selection, LevelButton0 ... LevelButton(n-1).
    static constexpr int kLevelButtons = 6;

    static void Build(engine::Scene& scene);
};
