#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Registry : public Singleton<Registry> {
public:
    int value = 0;
    int enables = 0;
    void Awake() override {
        Singleton<Registry>::Awake();
        if (!IsInstance(this)) {
            return;
        }
        ++awakes;
    }
    void OnEnable() override { ++enables; }
    static inline int awakes = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        Registry::awakes = 0;
    }
    void TearDown() override { Engine::Shutdown(); }
};

}  // namespace

TEST_F(SingletonTest, InstanceIsCreatedOnDemandAndReused) {
    Registry* first = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Registry");
    EXPECT_EQ(Registry::SingletonName(), "Registry");
    EXPECT_EQ(first->gameObject().GetComponents<Registry>().size(), 1u);
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(Registry::awakes, 1);
}

TEST_F(SingletonTest, SceneCopyLoadedAgainIsRemovedBeforeItActivates) {
    SceneManager::SetBuildList(
        {{"init", [](Scene& s) { s.CreateObject("Managers")->AddComponent<Registry>(); }},
         {"menu", [](Scene& s) { s.CreateObject("menu"); }}});
    SceneManager::LoadScene(0);
    Engine::Step(0.01f);
    Registry* first = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Registry::SingletonName(), "Managers");
    first->value = 42;
    EXPECT_EQ(first->enables, 1);

    SceneManager::LoadScene(1);
    Engine::Step(0.01f);
    EXPECT_EQ(Registry::Instance(), first) << "the first instance survives the scene change";

    SceneManager::LoadScene(0);  // brings a second copy
    Engine::Step(0.01f);
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(Registry::Instance()->value, 42);
    EXPECT_EQ(Registry::awakes, 1);
    EXPECT_EQ(first->enables, 1);
    int copies = 0;
    for (Scene* scene : SceneManager::LiveScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            copies += root->name == "Managers" ? 1 : 0;
        }
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(SingletonTest, MadeAgainWhenTheInstanceWasDestroyed) {
    Ref<Registry> first(Registry::Instance());
    DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(first);
    Registry* second = Registry::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id(), first.Id());
    EXPECT_EQ(Registry::awakes, 2);
}
