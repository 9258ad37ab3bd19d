/*
 * Starts the managers, opens the menu, and handles ad requests and the text events that report on
 * them. GameManager::Initialize selects a pack and level from its stored indexes, so those must be
 * in place before it runs.
 */
#include "flow/MainManager.h"

#include "ads/AdsHandler.h"
#include "audio/AudioManager.h"
#include "core/Constants.h"
#include "customization/CustomizationManager.h"
#include "engine/log/Log.h"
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

// True means an ad was requested, not that one was shown; adsRequested counts the same thing.
bool MainManager::ShowAd() {
    if (SaveScore::Instance()->DisableAds()) {
        return false;
    }
    ++adsRequested;
    AdsHandler::Instance()->LoadAd();
    return true;
}

void MainManager::OnAdEvent(std::string_view text) {
    if (text.find("DISPLAYEDINTER") != std::string_view::npos ||
        text.find("HIDDENINTER") != std::string_view::npos) {
        return;
    }
    if (text.find("LOADEDINTER") != std::string_view::npos) {
        engine::Log::Info("loaded!");
        return;
    }
    // Needs the whole text to match, unlike the searches above. A failed load leads straight to
    // another request.
    if (text == "LOADINTERFAILED") {
        engine::Log::Info("failed!");
        AdsHandler::Instance()->RequestFromFirstNetwork();
    }
}
