/*
 * Shows videos through the current AdSource and pays gold for a finished rewarded one. Coin names
 * the reward, ShowVideoAds keeps it in RewardType and starts the video, and the result comes back
 * through HandleShowResult, which calls Reward when the video was watched to its end. ShowInst
 * goes to the same source but passes no callback, so it pays nothing.
 */
#include "ads/VideoAdHandler.h"

#include "ads/AdPlacement.h"
#include "ads/AdSource.h"
#include "ads/AdsHandler.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "flow/SaveScore.h"

namespace {

// The first of the two placements that is ready, or nullptr.
const char* ReadyOf(const char* first, const char* second) {
    // A non-null answer also means there is a current source, so the callers use it without a test
    // of their own.
    AdSource* source = AdSource::Current();
    if (source == nullptr) {
        return nullptr;
    }
    if (source->IsReady(first)) {
        return first;
    }
    if (source->IsReady(second)) {
        return second;
    }
    return nullptr;
}

}  // namespace

void VideoAdHandler::Awake() {
    Singleton<VideoAdHandler>::Awake();
    // A handler that is not the instance stops here, with initialised still false.
    if (!IsInstance(this)) {
        return;
    }
    initialised = true;
    engine::Log::Info("Ads: video network set up for game " + gameIdentifier + " (test mode off)");
}

void VideoAdHandler::Coin() {
    ShowVideoAds("Coin");
}

void VideoAdHandler::ShowVideoAds(const std::string& rt) {
    // Reward reads this when the result arrives, so it has to be set before Show.
    RewardType = rt;
    const char* placement = ReadyOf(AdPlacement::kRewardedVideo, AdPlacement::kSecondRewardedVideo);
    if (placement == nullptr) {
        engine::Log::Info("Ads: no rewarded video is ready");
        return;
    }
    engine::Ref<VideoAdHandler> self(this);
    AdSource::Current()->Show(placement, [self](AdResult result) {
        // Tested when the result arrives, as the handler may be gone by then.
        if (self) {
            self.Get()->HandleShowResult(result);
        }
    });
}

void VideoAdHandler::ShowInst() {
    if (!AdsHandler::MayShowFullScreen()) {
        return;
    }
    const char* placement = ReadyOf(AdPlacement::kVideo, AdPlacement::kSecondVideo);
    if (placement == nullptr) {
        engine::Log::Info("Ads: no video is ready");
        return;
    }
    AdSource::Current()->Show(placement, nullptr);
}

void VideoAdHandler::HandleShowResult(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            Reward();
            break;
        case AdResult::Skipped:
            engine::Log::Warning("Video was skipped - Do NOT reward the player");
            break;
        case AdResult::Failed:
            break;
    }
}

void VideoAdHandler::Reward() {
    if (RewardType != "Coin") {
        return;
    }
    // Straight to the store, past the money setter: the reward raises no money-change event.
    SaveScore::money = SaveScore::SaturatingAdd(SaveScore::money, kCoinReward);
    engine::Store::Current().SetInt("Money", SaveScore::money);
}
