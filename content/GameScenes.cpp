#include "content/GameScenes.h"

#include "content/GameScene.h"
#include "content/InitScene.h"
#include "content/LoadingScene.h"
#include "content/MenuScene.h"

std::vector<engine::SceneManager::BuildEntry> GameScenes::BuildList(const LevelCatalog& catalog) {
    const LevelCatalog* data = &catalog;
    return {
        {"Initialization", [data](engine::Scene& scene) { InitScene::Build(scene, *data); }},
        {"Menu", &MenuScene::Build},
        {"Game", &GameScene::Build},
        {"LoadingScreen", &LoadingScene::Build},
    };
}
