#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

TEST_F(UiTest, ListenersAreCalledInOrderAndCanBeRemoved) {
    auto* button = GameObject::Create("b")->AddComponent<Button>();
    std::vector<int> calls;
    const int first = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(button->onClick.RemoveListener(first));
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    calls.clear();
    button->Click();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Click());  // clicked, nobody listening
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(UiTest, ListenerChangesDuringAClickApplyFromTheNextClick) {
    auto* button = GameObject::Create("b")->AddComponent<Button>();
    int second = 0;
    int secondCalls = 0;
    int lateCalls = 0;
    button->onClick.AddListener([&] {
        button->onClick.RemoveListener(second);
        button->onClick.AddListener([&] { ++lateCalls; });
    });
    second = button->onClick.AddListener([&] { ++secondCalls; });
    button->Click();
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(lateCalls, 0);
}

TEST_F(UiTest, ButtonThatDestroysItselfOnClickIsSafe) {
    auto* button = GameObject::Create("b")->AddComponent<Button>();
    int after = 0;
    button->onClick.AddListener([&] { DestroyImmediate(&button->gameObject()); });
    button->onClick.AddListener([&] { ++after; });
    button->Click();
    EXPECT_EQ(after, 1);
}

TEST_F(UiTest, DisabledOrInactiveButtonDoesNotClick) {
    auto* button = GameObject::Create("b")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
}

// A listener that holds a Ref into the copied hierarchy follows the copy.
TEST_F(UiTest, InstantiatedButtonListenersPointIntoTheCopy) {
    GameObject* original = CreateTemplate("Level");
    auto* button = original->AddComponent<Button>();
    std::vector<std::string> clicked;
    Ref<GameObject> self(original);
    button->onClick.AddListener(
        [self, &clicked] { clicked.push_back(self ? self->name : "gone"); });
    GameObject* copy = Instantiate(*original);
    copy->name = "Level 2";
    copy->GetComponent<Button>()->Click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"Level 2"}));
}
