/*
 * Routes each full-screen request to the source numbered in Priority_Ad. LoadAd counts the
 * request, checks that an advertisement may be shown, and then either shows it or leaves it in
 * `pending`. Update runs the start-up wait and then the delay, and serves the pending request
 * afterwards. Both ways end in ShowChosen, the one place where the number becomes an actual
 * source.
 */
#include "ads/AdsHandler.h"

#include <string>

#include "ads/AdPlacement.h"
#include "ads/AdSource.h"
#include "core/TypeOfScene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "flow/MainManager.h"
#include "flow/SaveScore.h"

namespace {

constexpr float kReloadTime = 4.0f;

// Shows `placement` of the current source when it is ready; says so when it is not.
bool ShowPlacement(const char* placement) {
    AdSource* source = AdSource::Current();
    if (source == nullptr || !source->IsReady(placement)) {
        engine::Log::Info(std::string("Ads: no advertisement ready for ") + placement);
        return false;
    }
    // No handler is passed, so how the advertisement ended goes unheard here.
    source->Show(placement, nullptr);
    return true;
}

}  // namespace

void AdsHandler::Start() {
    if (!IsInstance(this)) {
        return;
    }
    if (!SA) {
        SA = gameObject().GetComponent<ShowAdOnLoad>();
    }
}

bool AdsHandler::MayShowFullScreen() {
    if (SaveScore::Instance()->DisableAds()) {
        engine::Log::Info("Ads: advertisements are disabled");
        return false;
    }
    // An advertisement never covers the road while the bus is being driven.
    const GameManager* game = GameManager::Instance();
    // The pause state matters only in the GAME scene; in other scenes it is not asked for.
    if (game->CurrentScene() == TypeOfScene::GAME && !game->Pause()) {
        engine::Log::Info("Ads: not while driving");
        return false;
    }
    return true;
}

void AdsHandler::Update() {
    // Real time throughout: the game is paused under the loading screen, where most requests
    // are made.
    const float dt = engine::Time::unscaledDeltaTime();
    if (!started) {
        startUpWait -= dt;
        if (startUpWait > 0.0f) {
            return;
        }
        started = true;
        engine::Log::Info("show company " + std::to_string(Priority_Ad));
        // The first init_ads also starts the delay, so a request made by now still waits for at
        // least one more Update.
        init_ads();
        return;
    }
    if (delayLeft >= 0.0f) {
        delayLeft -= dt;
        if (delayLeft >= 0.0f) {
            return;
        }
        ad_reload_time = kReloadTime;
    }
    // Several requests made during the wait collapse into this one flag. The permission is checked
    // again because driving may have begun meanwhile; a request refused now is dropped, not kept.
    if (pending) {
        pending = false;
        if (MayShowFullScreen()) {
            ShowChosen();
        }
    }
}

void AdsHandler::RunDelay() {
    // Zero or more means a delay is running, and below zero means none is. The first length is 0,
    // which still counts as running until an Update with some time in it takes it below zero.
    delayLeft = ad_reload_time;
}

void AdsHandler::change_priority(int num) {
    if (num < kFirstPriority || num > kLastPriority) {
        engine::Log::Warning("Ads: there is no advertising source " + std::to_string(num));
        return;
    }
    Priority_Ad = num;
    init_ads();
    // Choosing the first network makes SourcesReady false again, so a LoadAd right after this call
    // waits in `pending`.
    if (num == 1) {
        RunDelay();
    }
}

void AdsHandler::init_ads() {
    switch (Priority_Ad) {
        case 1:
            firstNetworkSetUp = true;
            break;
        case 2:
            videoNetworkSetUp = true;
            break;
        case 4:
            secondNetworkSetUp = true;
            break;
        default:
            break;
    }
    // The first call marks the first network as set up whatever the priority is, and starts the
    // first delay; later calls only mark the chosen network.
    if (!initialised) {
        initialised = true;
        firstNetworkSetUp = true;
        RunDelay();
    }
}

void AdsHandler::prewarm_ads() {
    RunDelay();
}

void AdsHandler::Show_Advertizment() {
    Instance()->LoadAd();
}

void AdsHandler::LoadAd() {
    // Counted before any check, so refused and waiting requests are included.
    ++adcountern;
    if (!MayShowFullScreen()) {
        return;
    }
    if (!SourcesReady()) {
        pending = true;
        return;
    }
    ShowChosen();
}

void AdsHandler::ShowChosen() {
    switch (Priority_Ad) {
        case 1: {
            AdSource* source = AdSource::Current();
            if (source == nullptr || !source->IsReady(AdPlacement::kInterstitial)) {
                MainManager::Instance()->OnAdEvent("LOADINTERFAILED");
                return;
            }
            MainManager::Instance()->OnAdEvent("LOADEDINTER");
            source->Show(AdPlacement::kInterstitial, [](AdResult) {
                // This runs when the advertisement ends, perhaps much later, so the instance is
                // looked up and tested again.
                if (MainManager* main = MainManager::Instance()) {
                    main->OnAdEvent("HIDDENINTER");
                }
            });
            MainManager::Instance()->OnAdEvent("DISPLAYEDINTER");
            return;
        }
        case 2:
            // The video network is reached through the ShowAdOnLoad component; without one the
            // request ends silently.
            if (SA) {
                SA->Begin();
            }
            return;
        case 3:
            show_Own_ad();
            return;
        case 4:
            ShowPlacement(AdPlacement::kSecondInterstitial);
            return;
        case 5:
            show_page_ad();
            return;
        default:
            return;
    }
}

void AdsHandler::show_page_ad() {
    ShowPlacement(AdPlacement::kPromotionPage);
}

void AdsHandler::show_Own_ad() {
    ShowPlacement(AdPlacement::kOwnPromotion);
}

void AdsHandler::RequestFromFirstNetwork() {
    if (SaveScore::Instance()->DisableAds()) {
        return;
    }
    engine::Log::Info("Ads: asked the first ad network for an advertisement");
}
