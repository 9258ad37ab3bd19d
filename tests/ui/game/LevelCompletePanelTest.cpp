// The result screen of a completed level, the video reward on it and its next-level button.

#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SaveScore.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelFailPanel.h"
#include "ui/buttons/NextLevelButton.h"

using Bus_UI::LevelCompletePanel;

namespace {

const engine::Color kBonus{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kPenalty{1.0f, 0.0f, 0.0f, 1.0f};

class LevelCompletePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        SaveScore::money = 0;
        panel = engine::GameObject::Create("WinPanel")->AddComponent<LevelCompletePanel>();
        panel->amountOfPassengerText = Label("Passengers");
        panel->feeEarnedText = Label("Fee");
        panel->happinessBonusText = Label("Happiness");
        panel->penaltyOrBonusText = Label("Caption");
        panel->totalPenaltyOrBonusText = Label("Driving");
        panel->totalGoldEarnedText = Label("Total");
        panel->bonus = kBonus;
        panel->penalty = kPenalty;
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    LevelCompletePanel* panel = nullptr;
};

TEST_F(LevelCompletePanelTest, ShowsTheWorkedExample) {
    // 6 passengers at 100, band multiplier 1.5, bonuses 40 and penalties 25: 915 gold.
    panel->SetLevelCompleteScreen(6, 600, 1.5f, 40 - 25, 915);
    EXPECT_EQ(panel->amountOfPassengerText->text, "6");
    EXPECT_EQ(panel->feeEarnedText->text, "600");
    EXPECT_EQ(panel->happinessBonusText->text, "+50%");
    EXPECT_EQ(panel->penaltyOrBonusText->text, "Driving Bonus");
    EXPECT_EQ(panel->totalPenaltyOrBonusText->text, "+15");
    EXPECT_EQ(panel->totalPenaltyOrBonusText->color, kBonus.ToVec4());
    EXPECT_EQ(panel->totalGoldEarnedText->text, "915");
    EXPECT_EQ(panel->currentGold, 915);
}

TEST_F(LevelCompletePanelTest, DrivingResultIsABonusFromZeroUp) {
    struct Case {
        int amount;
        const char* caption;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {0, "Driving Bonus", "+0", kBonus},
        {15, "Driving Bonus", "+15", kBonus},
        {-1, "Driving Penalty", "-1", kPenalty},
        {-85, "Driving Penalty", "-85", kPenalty},
    };
    for (const Case& c : cases) {
        panel->SetLevelCompleteScreen(1, 100, 1.0f, c.amount, 100);
        EXPECT_EQ(panel->penaltyOrBonusText->text, c.caption) << c.amount;
        EXPECT_EQ(panel->totalPenaltyOrBonusText->text, c.text);
        EXPECT_EQ(panel->totalPenaltyOrBonusText->color, c.color.ToVec4()) << c.amount;
    }
}

TEST_F(LevelCompletePanelTest, HappinessBonusReadsAsAPercentage) {
    const std::pair<float, const char*> cases[] = {
        {1.25f, "+25%"}, {0.8f, "-20%"}, {1.0f, "0"},     {1.5f, "+50%"},
        {1.1f, "+10%"},  {1.3f, "+30%"}, {0.0f, "-100%"}, {1.125f, "+12.5%"},
    };
    for (const auto& [multiplier, text] : cases) {
        EXPECT_EQ(LevelCompletePanel::HappinessBonusText(multiplier), text) << multiplier;
    }
}

TEST_F(LevelCompletePanelTest, AWatchedVideoPaysTheGoldAgainAndShowsDouble) {
    SaveScore::Instance()->SetMoney(1000);
    panel->SetLevelCompleteScreen(6, 600, 1.5f, 15, 915);
    panel->onRVAdCreditedEvent("Coin");
    EXPECT_EQ(SaveScore::Instance()->Money(), 1915);
    EXPECT_EQ(engine::Store::Current().GetInt("Money", 0), 1915);
    EXPECT_EQ(panel->totalGoldEarnedText->text, "1830");
}

TEST_F(LevelCompletePanelTest, MissingLabelsAreSkipped) {
    panel->amountOfPassengerText.Reset();
    panel->totalGoldEarnedText.Reset();
    panel->SetLevelCompleteScreen(2, 200, 1.0f, 0, 200);
    EXPECT_EQ(panel->feeEarnedText->text, "200");
    EXPECT_EQ(panel->currentGold, 200);
}

TEST_F(LevelCompletePanelTest, ResultPanelsAreTheWinAndLoseScreens) {
    EXPECT_EQ(panel->MyType(), Bus_UI::TypeOfPanel::GAME_SCREEN_WIN);
    auto* lose = engine::GameObject::Create("LosePanel")->AddComponent<Bus_UI::LevelFailPanel>();
    EXPECT_EQ(lose->MyType(), Bus_UI::TypeOfPanel::GAME_SCREEN_LOSE);
}

TEST_F(LevelCompletePanelTest, NextLevelButtonCallsTheLevelWithAClick) {
    engine::GameObject* object = engine::GameObject::Create("NextLevelButton");
    auto* button = object->AddComponent<engine::Button>();
    auto* next = object->AddComponent<Bus_UI::NextLevelButton>();
    int calls = 0;
    next->goToNextLevel = [&calls] { ++calls; };
    const int clicks = AudioManager::Instance()->ClicksPlayed();

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AudioManager::Instance()->ClicksPlayed(), clicks + 1);

    next->goToNextLevel = nullptr;
    engine::LogCapture log;
    button->Click();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
