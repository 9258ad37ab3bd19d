#include "content/InitScene.h"

#include "audio/AudioManager.h"
#include "content/AdScreens.h"
#include "content/Backdrop.h"
#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "customization/CustomizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "flow/GameManager.h"
#include "flow/MainManager.h"
#include "flow/SaveScore.h"
#include "missions/MissionManager.h"

void InitScene::Build(engine::Scene& scene, const GameContent& content) {
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->allLevelPacks =
        content.Levels().Packs();
    scene.CreateObject("SaveScore")->AddComponent<SaveScore>();
    scene.CreateObject("MissionManager")->AddComponent<MissionManager>()->allMissions =
        content.Missions().Missions();
    auto* customization =
        scene.CreateObject("CustomizationManager")->AddComponent<CustomizationManager>();
    customization->carData = content.Buses().Buses();
    customization->drivers = content.Buses().Drivers();
    auto* audio = scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    const SoundBank& sounds = SoundBank::Shared();
    audio->levelCompleteSound = sounds.levelComplete;
    audio->audienceScreamSound = sounds.audienceScream;
    audio->buttonSounds = sounds.buttonClicks;
    audio->buySound = sounds.buy;
    audio->menuSong = sounds.menuSong;
    audio->gameSong = sounds.gameSong;
    AdScreens::Build(scene);
    scene.CreateObject("MainManager")->AddComponent<MainManager>();
    // Shown for the single frame before the menu arrives.
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->backgroundColor = Backdrop::kSky;
}
