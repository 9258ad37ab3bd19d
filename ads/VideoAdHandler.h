#pragma once

#include <string>

#include "ads/AdResult.h"
#include "core/Singleton.h"

// The video network: a rewarded video that pays gold, and a full-screen video without reward.
// The player asks for the rewarded one, so it is offered even when advertisements are disabled.
class VideoAdHandler : public Singleton<VideoAdHandler> {
public:
    static constexpr int kCoinReward = 1000;
    // The game's identifier on the video network (configuration; a placeholder here).
    static inline std::string gameIdentifier = "0000000";

    std::string RewardType;  // the reward of the video being shown

    void Awake() override;

    // A rewarded video paying gold.
    void Coin();
    void ShowVideoAds(const std::string& rt);
    // A full-screen video without reward.
    void ShowInst();
    void HandleShowResult(AdResult result);
    void Reward();

    bool Initialised() const { return initialised; }

private:
    bool initialised = false;
};
