/*
 * Runs a real LocalAdSource and AdCard through simulated frames and checks when a card may be
 * closed or skipped and which result its caller receives. Show passes a placement and a handler to
 * the source, the card then counts down as Run steps the engine, and closing or skipping it
 * delivers the result that Record stores. Failed requests report at once, without a frame passing.
 */
#include "ads/AdCard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdPlacement.h"
#include "ads/LocalAdSource.h"
#include "engine/Engine.h"
#include "engine/object/Objects.h"

class AdCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::GameObject* object = engine::GameObject::Create("AdCanvas");
        card = object->AddComponent<AdCard>();
        card->container = engine::GameObject::Create("AdCard");
        // Starts hidden, so finding it active later proves that showing an advertisement switched
        // it on.
        card->container->SetActive(false);
        card->closeButton =
            engine::GameObject::Create("AdCloseButton")->AddComponent<engine::Button>();
        card->skipButton =
            engine::GameObject::Create("AdSkipButton")->AddComponent<engine::Button>();
        source = object->AddComponent<LocalAdSource>();
        source->card = card;
        source->promotions = {{"Long Bus", "Forty seats.", glm::vec4(1.0f)}};
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Advances in whole frames, so the simulated time may run slightly past the requested seconds
    // but does not fall short by a frame.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            engine::Engine::Step(1.0f / 60.0f);
        }
    }

    AdCard* card = nullptr;
    LocalAdSource* source = nullptr;
    std::optional<AdResult> result;
    AdSource::ResultHandler Record() {
        return [this](AdResult r) { result = r; };
    }
};

TEST_F(AdCardTest, PromotionClosesOnlyAfterItsCountdown) {
    ASSERT_EQ(AdSource::Current(), source);
    ASSERT_TRUE(source->IsReady(AdPlacement::kOwnPromotion));
    source->Show(AdPlacement::kOwnPromotion, Record());
    EXPECT_TRUE(card->container->activeSelf());
    EXPECT_EQ(card->ShownKind(), AdCard::Kind::Promotion);
    EXPECT_FALSE(source->IsReady(AdPlacement::kInterstitial));  // one card at a time
    // Closing too early is tried both through the button and by calling Close directly, so the
    // card itself has to refuse and not just the button.
    card->closeButton->Click();
    Run(1.0f);
    card->Close();
    EXPECT_TRUE(card->IsShowing());
    EXPECT_FALSE(card->closeButton->interactable);
    // One second has already gone by, so a full closeDelay more is certain to pass the end of the
    // countdown.
    Run(card->closeDelay);
    EXPECT_TRUE(card->closeButton->interactable);
    card->closeButton->Click();
    EXPECT_FALSE(card->IsShowing());
    EXPECT_FALSE(card->container->activeSelf());
    EXPECT_EQ(result, AdResult::Finished);
}

TEST_F(AdCardTest, VideoReportsSkippedWhenCutShortAndFinishedWhenWatched) {
    source->Show(AdPlacement::kRewardedVideo, Record());
    EXPECT_EQ(card->ShownKind(), AdCard::Kind::Video);
    Run(1.0f);
    EXPECT_TRUE(card->skipButton->gameObject().activeSelf());
    card->skipButton->Click();
    EXPECT_EQ(result, AdResult::Skipped);

    // Cleared so that the earlier Skipped cannot be mistaken for an answer to the second video.
    result.reset();
    source->Show(AdPlacement::kRewardedVideo, Record());
    Run(card->videoLength + 0.1f);
    EXPECT_FALSE(card->skipButton->gameObject().activeSelf());
    card->Skip();  // too late to skip
    // Reaching the end of the video reports nothing by itself; the result arrives when the card is
    // closed.
    EXPECT_FALSE(result.has_value());
    card->Close();
    EXPECT_EQ(result, AdResult::Finished);
}

TEST_F(AdCardTest, BusyOrUnknownPlacementsFailAtOnce) {
    // Shown without a handler, so the result checked below can only come from the second request.
    source->Show(AdPlacement::kOwnPromotion, nullptr);
    source->Show(AdPlacement::kRewardedVideo, Record());
    EXPECT_EQ(result, AdResult::Failed);
    result.reset();
    EXPECT_FALSE(source->IsReady("banner"));
    // The first card is closed before the unknown name is requested, so that failure is due to the
    // name and not to a busy card.
    Run(card->closeDelay + 0.1f);
    card->Close();
    source->Show("banner", Record());
    EXPECT_EQ(result, AdResult::Failed);
    EXPECT_FALSE(card->IsShowing());
}

TEST_F(AdCardTest, AShownFullScreenPlacementRestsBeforeItIsReadyAgain) {
    source->reloadSeconds = 5.0f;
    source->Show(AdPlacement::kInterstitial, nullptr);
    Run(card->closeDelay + 0.1f);
    card->Close();
    EXPECT_FALSE(source->IsReady(AdPlacement::kInterstitial));
    // The rest holds back the interstitial alone, so the source's own promotion can follow
    // immediately.
    EXPECT_TRUE(source->IsReady(AdPlacement::kOwnPromotion));
    source->Show(AdPlacement::kRewardedVideo, nullptr);
    Run(card->videoLength + 0.1f);
    card->Close();
    EXPECT_TRUE(source->IsReady(AdPlacement::kRewardedVideo));  // the player asks for it
    // The video took longer than the rest.
    EXPECT_TRUE(source->IsReady(AdPlacement::kInterstitial));
}
