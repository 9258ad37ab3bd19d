// The penalty and reward announcement: texts and colours by sign, the grow, stay and hide
// timing, replacement by a newer announcement, reset, and lost labels.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/PenaltyRewardHandler.h"

namespace {

constexpr float kStep = 0.125f;  // exact in binary, so timer sums land on the durations
const engine::Color kPenalty{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kReward{0.0f, 0.8f, 0.0f, 1.0f};
const glm::vec3 kEventPlace{0.0f, 50.0f, 0.0f};
const glm::vec3 kGoldPlace{0.0f, 10.0f, 0.0f};

class PenaltyRewardHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::GameObject* root = engine::GameObject::Create("PopUp");
        eventLabel = MakeLabel(*root, "EventText", kEventPlace);
        goldLabel = MakeLabel(*root, "GoldText", kGoldPlace);
        handler = root->AddComponent<PenaltyRewardHandler>();
        handler->penaltyColor = kPenalty;
        handler->rewardColor = kReward;
        handler->displayEventText = eventLabel;
        handler->penaltyRewardText = goldLabel;
        handler->startScale = 0.0f;
        handler->endScale = 1.0f;
        handler->transitionTimer = 0.5f;    // four frames
        handler->stayInScreenTimer = 1.0f;  // eight frames
        Frame();                            // Start, and an idle first frame
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static engine::Text* MakeLabel(engine::GameObject& parent, const char* name,
                                   const glm::vec3& place) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&parent.transform(), false);
        // Screen labels are laid out by their rectangles, not by the Transform's position.
        object->AddComponent<engine::RectTransform>()->anchoredPosition = glm::vec2(place);
        return object->AddComponent<engine::Text>();
    }

    static void Frame() { engine::Engine::Step(kStep); }

    static float Scale(const engine::Text* label) { return label->transform().localScale().x; }
    glm::vec3 GoldPlace() const {
        return glm::vec3(goldLabel->GetComponent<engine::RectTransform>()->anchoredPosition, 0.0f);
    }

    engine::Text* eventLabel = nullptr;
    engine::Text* goldLabel = nullptr;
    PenaltyRewardHandler* handler = nullptr;
};

TEST_F(PenaltyRewardHandlerTest, BeforeTheFirstAnnouncementNothingIsVisible) {
    EXPECT_EQ(Scale(eventLabel), 0.0f);
    EXPECT_EQ(Scale(goldLabel), 0.0f);
    EXPECT_EQ(handler->startPosition, kEventPlace);
    EXPECT_EQ(handler->endPosition, kGoldPlace);
    EXPECT_EQ(handler->displayName, "EventText");
    EXPECT_EQ(handler->penaltyName, "GoldText");
    EXPECT_EQ(handler->baseTransitionTimer, 0.5f);
    EXPECT_EQ(handler->baseStayInScreenTimer, 1.0f);
}

TEST_F(PenaltyRewardHandlerTest, GoldTextAndColourFollowTheSign) {
    struct Case {
        int gold;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {50, "+50 Gold", kReward},
        {-20, "-20 Gold", kPenalty},
        {0, "0 Gold", kReward},
        {-1, "-1 Gold", kPenalty},
    };
    for (const Case& c : cases) {
        handler->ShowPopUpText("Event", c.gold);
        EXPECT_EQ(eventLabel->text, "Event");
        EXPECT_EQ(goldLabel->text, c.text);
        EXPECT_EQ(eventLabel->color, c.color.ToVec4()) << c.gold;
        EXPECT_EQ(goldLabel->color, c.color.ToVec4()) << c.gold;
    }
}

TEST_F(PenaltyRewardHandlerTest, GrowsAndSlidesInThenStaysThenVanishes) {
    handler->ShowPopUpText("Arrived in time!", 50);
    EXPECT_EQ(Scale(eventLabel), 0.0f);
    EXPECT_EQ(GoldPlace(), kEventPlace);

    // Growth: the scale is also the slide's weight.
    const float grown[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (float s : grown) {
        Frame();
        EXPECT_FLOAT_EQ(Scale(eventLabel), s);
        EXPECT_FLOAT_EQ(Scale(goldLabel), s);
        const glm::vec3 expected = kEventPlace + s * (kGoldPlace - kEventPlace);
        EXPECT_FLOAT_EQ(GoldPlace().y, expected.y) << s;
    }
    EXPECT_EQ(GoldPlace(), kGoldPlace);

    // Display: full size for the display time, hidden in the frame that completes it.
    for (int i = 0; i < 7; ++i) {
        Frame();
        EXPECT_EQ(Scale(eventLabel), 1.0f) << "display frame " << i;
    }
    Frame();
    EXPECT_EQ(Scale(eventLabel), 0.0f);
    EXPECT_EQ(Scale(goldLabel), 0.0f);

    Frame();
    EXPECT_EQ(Scale(eventLabel), 0.0f);
}

TEST_F(PenaltyRewardHandlerTest, ANewAnnouncementReplacesTheRunningOneAndRestartsTheGrowth) {
    handler->ShowPopUpText("Arrived in time!", 50);
    for (int i = 0; i < 6; ++i) {
        Frame();  // into the display
    }
    ASSERT_EQ(Scale(goldLabel), 1.0f);

    handler->ShowPopUpText("Red Light!", -20);
    EXPECT_EQ(eventLabel->text, "Red Light!");
    EXPECT_EQ(goldLabel->text, "-20 Gold");
    EXPECT_EQ(goldLabel->color, kPenalty.ToVec4());
    EXPECT_EQ(Scale(eventLabel), 0.0f);
    EXPECT_EQ(GoldPlace(), kEventPlace);

    // A second penalty in the same frame replaces the first one again.
    handler->ShowPopUpText("Hard Brake!", -30);
    Frame();
    EXPECT_EQ(eventLabel->text, "Hard Brake!");
    EXPECT_FLOAT_EQ(Scale(eventLabel), 0.25f);
    // And it gets the whole display time from the end of its own growth.
    for (int i = 0; i < 3 + 7; ++i) {
        Frame();
    }
    EXPECT_EQ(Scale(eventLabel), 1.0f);
    Frame();
    EXPECT_EQ(Scale(eventLabel), 0.0f);
}

TEST_F(PenaltyRewardHandlerTest, ResetHidesEverythingAndNothingMovesAfterwards) {
    handler->ShowPopUpText("Out of time!", -10);
    Frame();
    Frame();
    handler->Reset();
    EXPECT_EQ(Scale(eventLabel), 0.0f);
    EXPECT_EQ(Scale(goldLabel), 0.0f);
    EXPECT_EQ(GoldPlace(), kEventPlace);
    for (int i = 0; i < 20; ++i) {
        Frame();
        ASSERT_EQ(Scale(eventLabel), 0.0f);
        ASSERT_EQ(Scale(goldLabel), 0.0f);
        ASSERT_EQ(GoldPlace(), kEventPlace);
    }

    handler->ShowPopUpText("Red Light!", -20);
    Frame();
    EXPECT_FLOAT_EQ(Scale(eventLabel), 0.25f);
}

TEST_F(PenaltyRewardHandlerTest, ALostLabelIsLoggedAndFoundAgainByName) {
    handler->penaltyRewardText.Reset();
    engine::LogCapture log;
    EXPECT_TRUE(handler->CheckIfNull());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not find one of the popuptext. Dispay text is: EventText "
                             "Penalty Reward Text is: ."));

    log.Clear();
    handler->ShowPopUpText("Red Light!", -20);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(handler->penaltyRewardText.Get(), goldLabel);
    EXPECT_EQ(goldLabel->text, "-20 Gold");
    EXPECT_FALSE(handler->CheckIfNull());
}

TEST_F(PenaltyRewardHandlerTest, WithoutLabelsItOnlyLogs) {
    handler->displayEventText.Reset();
    handler->penaltyRewardText.Reset();
    handler->displayName = "Missing";
    handler->penaltyName = "Gone";
    engine::LogCapture log;
    handler->ShowPopUpText("Red Light!", -20);
    Frame();
    handler->Reset();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not find one of the popuptext. Dispay text is:  "
                             "Penalty Reward Text is: ."));
    EXPECT_EQ(eventLabel->text, "");
}

}  // namespace
