#include "content/GameScenes.h"

#include "content/GameScene.h"
#include "content/InitScene.h"
#include "content/LoadingScene.h"
#include "content/MenuScene.h"

std::vector<engine::SceneManager::BuildEntry> GameScenes::BuildList(const GameContent& content) {
    const GameContent* data = &content;
    return {
        {"Initialization", [data](engine::Scene& scene) { InitScene::Build(scene, *data); }},
        {"Menu", &MenuScene::Build},
        {"Game", [data](engine::Scene& scene) { GameScene::Build(scene, *data); }},
        {"LoadingScreen", &LoadingScene::Build},
    };
}
