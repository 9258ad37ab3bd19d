/*
 * Tests the advertising handlers and the menu, manager and tester code that call them, with a fake
 * source in place of real networks. A test fills the source's ready set, triggers a request and
 * then looks at what was shown, at the request counter and at the log. Most tests run StartUp
 * first, because requests made earlier are held back. Priority_Ad is static, so the fixture resets
 * it around each test.
 */
#include "ads/AdsHandler.h"

#include <string>
#include <vector>

#include "ads/AdHandle.h"
#include "ads/AdPlacement.h"
#include "ads/AdTesterPanel.h"
#include "ads/ShowAds.h"
#include "engine/store/KeyValueStore.h"
#include "flow/MainManager.h"
#include "tests/ads/AdsFixture.h"
#include "ui/MainMenuPanel.h"

using engine::LogLevel;

TEST_F(AdsTest, StartsAfterASecondAndHoldsEarlyRequestsUntilTheSourcesAreReady) {
    source->ready = {AdPlacement::kInterstitial};
    // Requested before the start-up wait is over: the request is counted at once but kept waiting.
    ads->LoadAd();
    EXPECT_EQ(ads->adcountern, 1);
    EXPECT_TRUE(ads->RequestWaiting());
    // Half a second is still inside the start-up wait, so neither the log line nor the
    // advertisement may appear yet.
    Run(0.5f);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "show company 1"));
    EXPECT_TRUE(source->shown.empty());
    StartUp();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "show company 1"));
    EXPECT_TRUE(ads->firstNetworkSetUp);
    // The first delay was empty; from here on it lasts four seconds, which is why a later return
    // to this network needs a longer run.
    EXPECT_EQ(ads->ad_reload_time, 4.0f);
    EXPECT_EQ(source->shown, std::vector<std::string>{AdPlacement::kInterstitial});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "loaded!"));
}

// The tester's buttons: each source by its number, then the request.
TEST_F(AdsTest, TesterPanelChoosesEachSourceAndAsksForAnAdvertisement) {
    source->ready = {AdPlacement::kInterstitial, AdPlacement::kSecondInterstitial,
                     AdPlacement::kOwnPromotion, AdPlacement::kPromotionPage};
    auto* tester = engine::GameObject::Create("zr_adtester")->AddComponent<AdTesterPanel>();
    StartUp();
    // The first network comes last, so the test ends on priority 1 for the checks after the loop.
    // Its case runs 4.2 + 0.6 = 4.8 seconds, enough to outlast the four-second delay, while the
    // others need only 0.6.
    const struct {
        int priority;
        const char* shown;  // nullptr: the video network, which only reports its placement
        float wait;         // the first network runs the delay again
    } cases[] = {{2, nullptr, 0.0f},
                 {3, AdPlacement::kOwnPromotion, 0.0f},
                 {5, AdPlacement::kPromotionPage, 0.0f},
                 {4, AdPlacement::kSecondInterstitial, 0.0f},
                 {1, AdPlacement::kInterstitial, 4.2f}};
    int requests = ads->adcountern;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priority);
        source->shown.clear();
        tester->Choose(c.priority);
        EXPECT_EQ(AdsHandler::Priority_Ad, c.priority);
        // Each choice must add exactly one request, including the video network's, which shows
        // nothing through the source.
        EXPECT_EQ(ads->adcountern, ++requests);
        Run(c.wait + 0.6f);
        if (c.shown == nullptr) {
            EXPECT_TRUE(source->shown.empty());
            EXPECT_TRUE(ads->videoNetworkSetUp);
            EXPECT_FALSE(onLoad->Running());
            EXPECT_TRUE(LogStartsWith(
                "Ads: advertisements for the default ad placement zone are ready after "));
        } else {
            EXPECT_EQ(source->shown, std::vector<std::string>{c.shown});
            // The fake source reports nothing as ready while an advertisement is on screen, so
            // without this the next case could not show its own.
            source->End(AdResult::Finished);
        }
    }
    EXPECT_TRUE(ads->secondNetworkSetUp);
    // The sixth button asks the current source alone.
    source->shown.clear();
    // No time is run after this call: the first network is already set up, so its advertisement
    // must appear immediately.
    tester->LoadOnly();
    EXPECT_EQ(ads->adcountern, ++requests);
    EXPECT_EQ(source->shown, std::vector<std::string>{AdPlacement::kInterstitial});

    // A number that names no source changes nothing.
    tester->Choose(7);
    EXPECT_EQ(AdsHandler::Priority_Ad, 1);
}

TEST_F(AdsTest, FailedFirstNetworkTurnsToItsOwnRequestUnlessAdsAreDisabled) {
    StartUp();
    // The ready set is empty, so the request fails and the handler has to turn to the network's
    // own request.
    ads->LoadAd();  // nothing ready
    EXPECT_TRUE(log.Contains(LogLevel::Info, "failed!"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Ads: asked the first ad network for an advertisement"));

    // Two of the texts carry extra characters around the marker, so an event must be recognised by
    // what it contains and not by an exact match.
    const struct {
        const char* text;
        const char* line;  // nullptr: ignored
    } events[] = {{"xxDISPLAYEDINTERxx", nullptr},
                  {"HIDDENINTER", nullptr},
                  {"onLOADEDINTER!", "loaded!"},
                  {"LOADINTERFAILED", "failed!"}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.text);
        // Emptied for each event, so a line logged for an earlier one cannot satisfy this check.
        log.Clear();
        MainManager::Instance()->OnAdEvent(e.text);
        if (e.line == nullptr) {
            EXPECT_EQ(log.Count(LogLevel::Info), 0u);
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Info, e.line));
        }
    }
    // The same failure event is sent again with advertisements disabled, and the follow-up request
    // must now be absent.
    SaveScore::Instance()->SetDisableAds(true);
    log.Clear();
    MainManager::Instance()->OnAdEvent("LOADINTERFAILED");
    EXPECT_FALSE(
        log.Contains(LogLevel::Info, "Ads: asked the first ad network for an advertisement"));
}

// Disabled advertisements: no full-screen one at any point, while the rewarded video the player
// asks for still plays and pays.
TEST_F(AdsTest, DisableAdsStopsEveryFullScreenAdvertisementButNotTheRewardedVideo) {
    // Everything the points below could ask for is ready, so an empty shown list can only be due
    // to the disabled setting.
    source->ready = {AdPlacement::kInterstitial, AdPlacement::kVideo, AdPlacement::kOwnPromotion,
                     AdPlacement::kRewardedVideo};
    StartUp();
    SaveScore::Instance()->SetDisableAds(true);
    auto* handle = engine::GameObject::Create("AdHandle")->AddComponent<AdHandle>();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<Bus_UI::MainMenuPanel>();
    const struct {
        const char* point;
        std::function<void()> ask;
    } points[] = {
        {"MainManager.ShowAd", [] { EXPECT_FALSE(MainManager::Instance()->ShowAd()); }},
        {"AdsHandler.LoadAd", [this] { ads->LoadAd(); }},
        {"Show_Advertizment", [] { AdsHandler::Show_Advertizment(); }},
        {"own promotion",
         [this] {
             // The own promotion is reached through priority 3; the value is put back at once so
             // the following points use the first network again.
             AdsHandler::Priority_Ad = 3;
             ads->LoadAd();
             AdsHandler::Priority_Ad = 1;
         }},
        {"VideoAdHandler.ShowInst", [this] { video->ShowInst(); }},
        {"AdHandle.ShowInst", [handle] { handle->ShowInst(); }},
        {"MainMenuPanel.ShowInst", [menu] { menu->ShowInst(); }},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.point);
        p.ask();
        // A few frames are run so that an advertisement shown with a short delay would be caught
        // as well.
        Run(0.1f);
        EXPECT_TRUE(source->shown.empty());
    }
    // The refused ShowAd call must not count as a request either.
    EXPECT_EQ(MainManager::Instance()->AdsRequested(), 0);

    menu->addmoney();
    ASSERT_EQ(source->shown, std::vector<std::string>{AdPlacement::kRewardedVideo});
    // The reward depends on the video being finished. Money starts at 0 in the fixture, so 1000 is
    // the whole payment.
    source->End(AdResult::Finished);
    EXPECT_EQ(SaveScore::money, 1000);
}

TEST_F(AdsTest, ShowAdAsksTheHandlerWhenAdvertisementsAreOn) {
    source->ready = {AdPlacement::kInterstitial};
    // Start-up is completed first, so the request is served inside ShowAd and no further frames
    // are needed.
    StartUp();
    EXPECT_TRUE(MainManager::Instance()->ShowAd());
    EXPECT_EQ(ads->adcountern, 1);
    EXPECT_EQ(source->shown, std::vector<std::string>{AdPlacement::kInterstitial});
}

TEST_F(AdsTest, ShowAdsMarksTheSaveAndReadsDisableAdsTenFramesLater) {
    // Stored before the component exists, so disableAds staying false after the first frame shows
    // that the value is read later and not at the start.
    engine::Store::Current().SetInt("DisableAds", 1);
    auto* show = engine::GameObject::Create("ShowAds")->AddComponent<ShowAds>();
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Store::Current().GetInt("ShowAdsBool", 0), 2);
    EXPECT_FALSE(show->disableAds);
    EXPECT_TRUE(show->Counting());
    // The frame already stepped above only starts the count; the value is read after this many
    // more.
    for (int frame = 0; frame < ShowAds::kFramesBeforeReading; ++frame) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(show->Counting());
    EXPECT_TRUE(show->disableAds);
}
