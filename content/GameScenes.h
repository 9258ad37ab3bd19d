#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

class GameContent;

// The build list: 0 initialisation, 1 menu, 2 game, 3 loading screen.
class GameScenes {
public:
    // `content` must outlive every scene load.
    static std::vector<engine::SceneManager::BuildEntry> BuildList(const GameContent& content);
};
