#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/LevelCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"

// The shipped content with an in-memory save and the game's build list: how a test starts the
// game's scenes. Empty, with a test failure, when the content does not load.
inline std::unique_ptr<GameContent> LoadShippedContent() {
    engine::Store::Use(std::make_unique<engine::MemoryStore>());
    auto content = std::make_unique<GameContent>();
    std::string error;
    if (!content->Load(LevelCatalog::DefaultFolder(), error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    engine::SceneManager::SetBuildList(GameScenes::BuildList(*content));
    return content;
}
