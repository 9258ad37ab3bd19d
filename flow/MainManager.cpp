#include "flow/MainManager.h"

#include "audio/AudioManager.h"
#include "core/Constants.h"
#include "customization/CustomizationManager.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "missions/MissionManager.h"

void MainManager::Start() {
    SaveScore::Instance()->Initialize();
    GameManager::Instance()->Initialize();
    CustomizationManager::Instance()->Initialize();
    AudioManager::Instance()->Initialize();
    MissionManager::Instance()->Initialize();
    // Straight to the menu: no loading screen and no scene bookkeeping at start-up.
    engine::SceneManager::LoadScene(Constants::MENU_SCREEN_SCENE_NUMBER);
}

bool MainManager::ShowAd() {
    ++adsRequested;
    return true;
}
