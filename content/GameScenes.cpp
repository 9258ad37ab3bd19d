#include "content/GameScenes.h"

#include "content/GameScene.h"
#include "content/InitScene.h"
#include "content/LoadingScene.h"
#include "content/MenuScene.h"
#include "content/TrafficTestScene.h"

namespace {
// The game's scenes build in a frame, too quick for the loading screen's dots to be seen.
constexpr float kShortestLoadSeconds = 0.9f;
}  // namespace

std::vector<engine::SceneManager::BuildEntry> GameScenes::BuildList(const GameContent& content) {
    const GameContent* data = &content;
    return {
        {"Initialization", [data](engine::Scene& scene) { InitScene::Build(scene, *data); }},
        {"Menu", &MenuScene::Build},
        {"Game", [data](engine::Scene& scene) { GameScene::Build(scene, *data); }},
        {"LoadingScreen",
         [](engine::Scene& scene) {
             engine::SceneManager::SetMinimumAsyncLoadSeconds(kShortestLoadSeconds);
             LoadingScene::Build(scene);
         }},
        {"TrafficTest", [data](engine::Scene& scene) { TrafficTestScene::Build(scene, *data); }},
    };
}
