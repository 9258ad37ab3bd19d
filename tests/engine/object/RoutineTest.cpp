#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/object/Routine.h"
#include "engine/object/RoutineRunner.h"

using namespace engine;

namespace {

class Waiter : public ComponentBase<Waiter> {
public:
    std::vector<std::string>* steps = nullptr;
    Routine Run(float seconds) {
        steps->push_back("begin");
        co_await WaitForSeconds{seconds};
        steps->push_back("after wait");
        co_await NextFrame{};
        steps->push_back("next frame");
        WaitUntil isReady{[this] { return ready; }};
        co_await isReady;
        steps->push_back("done");
    }
    bool ready = false;
};

}  // namespace

TEST_F(EngineTest, RoutineRunsAtOnceThenResumesAfterItsWaits) {
    std::vector<std::string> steps;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->steps = &steps;
    w->StartRoutine(w->Run(0.5f));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    for (int i = 0; i < 4; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(steps.size(), 1u);  // 0.4 s of 0.5 s
    Frame(0.1f);
    EXPECT_EQ(steps.back(), "after wait");
    Frame(0.1f);
    EXPECT_EQ(steps.back(), "next frame");
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(steps.back(), "next frame");
    w->ready = true;
    Frame(0.1f);
    EXPECT_EQ(steps.back(), "done");
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(EngineTest, RoutineEndsWithItsComponentOrObjectActivity) {
    std::vector<std::string> steps;
    GameObject* object = GameObject::Create("w");
    auto* w = object->AddComponent<Waiter>();
    w->steps = &steps;
    w->StartRoutine(w->Run(0.1f));
    object->SetActive(false);
    EXPECT_EQ(RoutineRunner::Count(), 0u) << "deactivation stops routines at once";
    Frame(0.2f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));

    object->SetActive(true);
    w->StartRoutine(w->Run(0.1f));
    DestroyImmediate(w);
    Frame(0.2f);
    EXPECT_EQ(RoutineRunner::Count(), 0u);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin"}));
}

TEST_F(EngineTest, WaitForSecondsCountsScaledTime) {
    std::vector<std::string> steps;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->steps = &steps;
    Time::SetTimeScale(0.0f);
    w->StartRoutine(w->Run(0.1f));
    Frame(1.0f);
    EXPECT_EQ(steps.size(), 1u);
    Time::SetTimeScale(1.0f);
    Frame(0.1f);
    EXPECT_EQ(steps.back(), "after wait");
}
