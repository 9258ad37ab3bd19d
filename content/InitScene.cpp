#include "content/InitScene.h"

#include "audio/AudioManager.h"
#include "content/Backdrop.h"
#include "content/LevelCatalog.h"
#include "customization/CustomizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "flow/GameManager.h"
#include "flow/MainManager.h"
#include "flow/SaveScore.h"
#include "missions/MissionManager.h"

void InitScene::Build(engine::Scene& scene, const LevelCatalog& catalog) {
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->allLevelPacks =
        catalog.Packs();
    scene.CreateObject("SaveScore")->AddComponent<SaveScore>();
    scene.CreateObject("MissionManager")->AddComponent<MissionManager>();
    scene.CreateObject("CustomizationManager")->AddComponent<CustomizationManager>();
    scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    scene.CreateObject("MainManager")->AddComponent<MainManager>();
    // Shown for the single frame before the menu arrives.
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->backgroundColor = Backdrop::kSky;
}
