/*
 * Serves all known placements with a single AdCard. Show checks IsReady, notes when the placement
 * may come back, picks the kind and content, and passes the handler on to the card, which reports
 * the result. Awake installs the source and OnDestroy withdraws it.
 */
#include "ads/LocalAdSource.h"

#include <string>

#include "ads/AdPlacement.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

bool IsVideo(std::string_view placement) {
    return placement == AdPlacement::kRewardedVideo ||
           placement == AdPlacement::kSecondRewardedVideo || placement == AdPlacement::kVideo ||
           placement == AdPlacement::kSecondVideo;
}

bool IsRewarded(std::string_view placement) {
    return placement == AdPlacement::kRewardedVideo ||
           placement == AdPlacement::kSecondRewardedVideo;
}

}  // namespace

bool LocalAdSource::IsKnownPlacement(std::string_view placement) {
    for (const char* known :
         {AdPlacement::kInterstitial, AdPlacement::kSecondInterstitial, AdPlacement::kOwnPromotion,
          AdPlacement::kPromotionPage, AdPlacement::kRewardedVideo,
          AdPlacement::kSecondRewardedVideo, AdPlacement::kVideo, AdPlacement::kSecondVideo}) {
        if (placement == known) {
            return true;
        }
    }
    return false;
}

bool LocalAdSource::IsReady(std::string_view placement) const {
    if (!card || card->IsShowing() || !card->container || !IsKnownPlacement(placement)) {
        return false;
    }
    // A placement without an entry is ready. One shown at 50 seconds with a reload of 120 is ready
    // again from 170.
    const auto again = readyAgainAt.find(std::string(placement));
    return again == readyAgainAt.end() || engine::Time::unscaledTime() >= again->second;
}

bool LocalAdSource::IsShowing() const {
    return card && card->IsShowing();
}

void LocalAdSource::Show(std::string_view placement, ResultHandler onResult) {
    if (!IsReady(placement)) {
        engine::Log::Warning("Ads: placement '" + std::string(placement) + "' is not ready");
        if (onResult) {
            onResult(AdResult::Failed);
        }
        return;
    }
    // The wait runs from the moment of showing, not of closing, and is kept per placement, so the
    // second of a pair stays available.
    if (!IsRewarded(placement)) {
        readyAgainAt[std::string(placement)] = engine::Time::unscaledTime() + reloadSeconds;
    }
    const AdCard::Kind kind = IsVideo(placement) ? AdCard::Kind::Video : AdCard::Kind::Promotion;
    card->Show(kind, NextPromotion(placement), std::move(onResult));
}

AdCard::Content LocalAdSource::NextPromotion(std::string_view placement) {
    AdCard::Content content;
    if (!promotions.empty()) {
        // Three promotions come in the order 0, 1, 2, 0. The remainder taken here keeps the index
        // in range even if the list has shrunk since the last call.
        content = promotions[nextPromotion % promotions.size()];
        nextPromotion = (nextPromotion + 1) % promotions.size();
    }
    if (IsRewarded(placement)) {
        // Only the line is replaced; the headline and colour still come from the promotion.
        content.line = "Watch to the end to earn 1000 gold.";
    } else if (placement == AdPlacement::kPromotionPage) {
        content.line = "More buses and routes are waiting on our page.";
    }
    return content;
}

void LocalAdSource::Awake() {
    AdSource::Use(this);
}

void LocalAdSource::OnDestroy() {
    // Another source may have been installed since Awake, and it must stay.
    if (AdSource::Current() == this) {
        AdSource::Use(nullptr);
    }
}
