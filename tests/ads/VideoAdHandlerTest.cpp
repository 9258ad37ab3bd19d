/*
 * Plays rewarded and full-screen videos through a scripted ad source and checks what reaches the
 * player's money. A test sets which placements are ready, starts a video through the handler, then
 * ends it with a chosen result; payment is examined only after that end.
 */
#include "ads/VideoAdHandler.h"

#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "core/events/ChangeMoneyEvent.h"
#include "engine/store/KeyValueStore.h"
#include "tests/ads/AdsFixture.h"
#include "tests/flow/FlowFixture.h"

using engine::LogLevel;

// Gold only for a video watched to the end, and only for the one reward there is.
TEST_F(AdsTest, RewardedVideoPaysOnlyWhenFinishedAndOnlyForCoins) {
    const struct {
        const char* reward;
        AdResult result;
        int paid;
        bool warned;
    } cases[] = {{"Coin", AdResult::Finished, 1000, false},
                 {"Coin", AdResult::Skipped, 0, true},
                 {"Coin", AdResult::Failed, 0, false},
                 {"Gems", AdResult::Finished, 0, false}};
    source->ready = {AdPlacement::kRewardedVideo};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reward) + " " + std::to_string(static_cast<int>(c.result)));
        // The amount lives both in memory and in the store, so both start at 250 and a paid video
        // must bring both to 1250.
        SaveScore::money = 250;
        engine::Store::Current().SetInt("Money", 250);
        log.Clear();
        // The recorder is created anew for each case, before the video starts, so it would catch
        // an event from any stage.
        EventRecorder<Bus_UI::ChangeMoneyEvent> moneyEvents;
        video->ShowVideoAds(c.reward);
        ASSERT_TRUE(source->IsShowing());
        source->End(c.result);
        EXPECT_EQ(SaveScore::money, 250 + c.paid);
        EXPECT_EQ(engine::Store::Current().GetInt("Money", 0), 250 + c.paid);
        // Straight to the store: nobody hears of the change.
        EXPECT_TRUE(moneyEvents.events.empty());
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Video was skipped - Do NOT reward the player"),
                  c.warned);
    }
}

TEST_F(AdsTest, RewardedVideoFallsBackToTheSecondPlacementAndOtherwiseShowsNothing) {
    source->ready = {AdPlacement::kSecondRewardedVideo};
    video->Coin();
    EXPECT_EQ(video->RewardType, "Coin");
    EXPECT_EQ(source->shown, std::vector<std::string>{AdPlacement::kSecondRewardedVideo});
    source->End(AdResult::Finished);
    EXPECT_EQ(SaveScore::money, 1000);

    // With no placement ready the request is dropped, and the money stays at the 1000 from the
    // first video.
    source->ready.clear();
    source->shown.clear();
    video->Coin();
    EXPECT_TRUE(source->shown.empty());
    EXPECT_EQ(SaveScore::money, 1000);
}

TEST_F(AdsTest, FullScreenVideoHasNoRewardAndFallsBackToo) {
    source->ready = {AdPlacement::kSecondVideo};
    video->ShowInst();
    EXPECT_EQ(source->shown, std::vector<std::string>{AdPlacement::kSecondVideo});
    source->End(AdResult::Finished);
    EXPECT_EQ(SaveScore::money, 0);
}

TEST_F(AdsTest, TheRewardHoldsAtTheLargestAmount) {
    source->ready = {AdPlacement::kRewardedVideo};
    // Only 647 below the largest 32-bit int, so adding 1000 would overflow; the sum is held at
    // 2147483647 instead.
    SaveScore::money = 2147483000;
    video->Coin();
    source->End(AdResult::Finished);
    EXPECT_EQ(SaveScore::money, 2147483647);
}
