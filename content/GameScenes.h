#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

class GameContent;

// The build list: 0 initialisation, 1 menu, 2 game, 3 loading screen, then the test scenes the
// game never switches to (4 traffic test, started from the command line). Once the loading screen
// is up, the game's background loads take at least 0.9 s, so it and its first dot are seen.
class GameScenes {
public:
    static constexpr int kTrafficTest = 4;

    // `content` must outlive every scene load.
    static std::vector<engine::SceneManager::BuildEntry> BuildList(const GameContent& content);
};
