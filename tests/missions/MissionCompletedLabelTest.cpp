// The completion banner: hidden at first, slides in with the mission's name on a completion,
// stays, slides back out; failures are ignored, and missions completed together take turns.

#include "missions/MissionCompletedLabel.h"

#include <gtest/gtest.h>

#include "core/EventSystem.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/Mission.h"

namespace {

constexpr float kStep = 0.125f;  // exact in binary, so the frames land on the slide times
constexpr float kHidden = -100.0f;
constexpr float kShown = 20.0f;

class MissionCompletedLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::GameObject* root = engine::GameObject::Create("MissionCompleted");
        engine::GameObject* box = engine::GameObject::Create("Container");
        box->transform().SetParent(&root->transform(), false);
        container = box->AddComponent<engine::RectTransform>();
        container->anchoredPosition = {30.0f, 55.0f};  // where it was laid out
        title = box->AddComponent<engine::Text>();
        label = root->AddComponent<MissionCompletedLabel>();
        label->missionCompletedContainer = container;
        label->missionTitle = title;
        label->transitionTime = 0.5f;      // four frames
        label->timeToStayInScreen = 1.0f;  // eight frames
        label->startY = kHidden;
        label->endY = kShown;
        Frames(1);  // Start
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(kStep);
        }
    }
    static void Decide(Mission& mission, Mission::Completion state) {
        mission.CompletedState = state;
        Quorvane::Events::EventSystem::Instance().Raise(MissionCompletionEvent(&mission));
    }
    float Y() const { return container->anchoredPosition.y; }

    engine::RectTransform* container = nullptr;
    engine::Text* title = nullptr;
    MissionCompletedLabel* label = nullptr;
};

TEST_F(MissionCompletedLabelTest, IsHiddenBeforeAnyCompletion) {
    EXPECT_EQ(Y(), kHidden);
    EXPECT_EQ(container->anchoredPosition.x, 30.0f) << "only the height moves";
}

TEST_F(MissionCompletedLabelTest, SlidesInStaysAndSlidesBackOut) {
    Mission mission(4);
    mission.NameOfMission = "Careful driver";
    Decide(mission, Mission::Completion::Completed);
    EXPECT_EQ(title->text, "Mission Completed:\nCareful driver");

    Frames(2);
    EXPECT_FLOAT_EQ(Y(), (kHidden + kShown) / 2) << "linear: halfway at half the time";
    Frames(2);
    EXPECT_EQ(Y(), kShown);
    Frames(7);  // shown until transitionTime + timeToStayInScreen have passed
    EXPECT_EQ(Y(), kShown);
    Frames(3);
    EXPECT_GT(Y(), kHidden);
    EXPECT_LT(Y(), kShown);
    Frames(3);
    EXPECT_EQ(Y(), kHidden);
    EXPECT_EQ(container->anchoredPosition.x, 30.0f);
}

TEST_F(MissionCompletedLabelTest, IgnoresMissionsThatAreNotCompleted) {
    Mission mission(4);
    mission.NameOfMission = "Careful driver";
    for (Mission::Completion state :
         {Mission::Completion::Failed_Mission, Mission::Completion::Completable,
          Mission::Completion::Not_Completable}) {
        Decide(mission, state);
        Frames(4);
        EXPECT_EQ(Y(), kHidden);
        EXPECT_EQ(title->text, "");
    }
}

TEST_F(MissionCompletedLabelTest, MissionsCompletedTogetherTakeTurns) {
    Mission first(1);
    first.NameOfMission = "First";
    Mission second(2);
    second.NameOfMission = "Second";
    Decide(first, Mission::Completion::Completed);
    Decide(second, Mission::Completion::Completed);
    EXPECT_EQ(title->text, "Mission Completed:\nFirst");
    Frames(4 + 7);  // in, then shown
    EXPECT_EQ(Y(), kShown);
    Frames(4);  // out
    EXPECT_EQ(Y(), kHidden);
    // Then the second, from hidden.
    Frames(1);
    EXPECT_EQ(title->text, "Mission Completed:\nSecond");
    Frames(3);
    EXPECT_EQ(Y(), kShown);
    Frames(8 + 4);
    EXPECT_EQ(Y(), kHidden);
    // With nothing waiting, the next completion comes in at once.
    Frames(4);
    Mission third(3);
    third.NameOfMission = "Third";
    Decide(third, Mission::Completion::Completed);
    EXPECT_EQ(title->text, "Mission Completed:\nThird");
}

TEST_F(MissionCompletedLabelTest, StopsListeningWhenDisabled) {
    label->SetEnabled(false);
    Mission mission(4);
    Decide(mission, Mission::Completion::Completed);
    Frames(4);
    EXPECT_EQ(Y(), kHidden);
    EXPECT_EQ(title->text, "");
}

}  // namespace
