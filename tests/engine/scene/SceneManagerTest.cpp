/*
 * Pins down when scene loads take effect and in which order component callbacks run around them.
 * Each test installs a build list, requests a load and then calls Frame, which is where the load
 * is carried out. Recorder components and the build functions write to the shared
 * EngineTest::journal, so the order of events can be compared as one list of strings. The other
 * checks use the active scene's build index and what GameObject::Find returns.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Build list of three small scenes; each root gets a recorder labelled with the scene's name.
void UseBuildList() {
    std::vector<SceneManager::BuildEntry> entries;
    for (std::string name : {"zero", "one", "two"}) {
        // The name is captured by copy because the function runs during a later Frame, when the
        // loop variable is gone.
        entries.push_back({name, [name](Scene& scene) {
                               GameObject* root = scene.CreateObject(name + " root");
                               // Created in a scene under construction: no Awake yet.
                               root->AddComponent<Recorder>()->label = name;
                               EngineTest::journal.push_back(name + ".built");
                           }});
    }
    SceneManager::SetBuildList(entries);
}

}  // namespace

TEST_F(EngineTest, LoadSceneReplacesAtEndOfFrameAndWakesAfterBuild) {
    UseBuildList();
    std::vector<int> loaded;
    SceneManager::AddSceneLoadedListener(
        [&](Scene& s, LoadSceneMode) { loaded.push_back(s.buildIndex()); });
    SceneManager::LoadScene(0);
    // LoadScene has only queued the request: even the build function has not run yet.
    EXPECT_TRUE(journal.empty());
    Frame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero.built", "zero.Awake", "zero.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);

    journal.clear();
    SceneManager::LoadScene(1);
    Frame(0.001f);
    // The old scene still gets its whole frame first, including the Start left over from the frame
    // that loaded it. The new scene is built while the old one exists, and it wakes after the old
    // one is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"zero.Start", "zero.Update", "zero.LateUpdate",
                                                 "one.built", "zero.OnDisable", "zero.OnDestroy",
                                                 "one.Awake", "one.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("zero root"), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(EngineTest, AdditiveLoadKeepsActiveSceneAndPersistentObjectsSurvive) {
    UseBuildList();
    SceneManager::LoadScene(0);
    Frame();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keeperChild = GameObject::Create("keeper child");
    keeperChild->transform().SetParent(&keeper->transform());
    DontDestroyOnLoad(*keeperChild);  // moves the whole root
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(keeperChild->scene(), &SceneManager::PersistentScene());

    SceneManager::LoadSceneAdditive(2);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // Scenes zero and two; the persistent scene, which holds the keeper by now, is not counted.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_NE(GameObject::Find("two root"), nullptr);

    SceneManager::LoadScene(1);
    Frame();
    // A plain load drops both loaded scenes, the additive one as well, while the keeper stays the
    // same object at the same address.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(GameObject::Find("two root"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("keeper child"), keeperChild);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    UseBuildList();
    SceneManager::LoadScene(0);
    Frame();
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // More frames do not push the load past 0.9 while activation is held back.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(GameObject::Find("one root"), nullptr);  // built but not awake or findable

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("zero root"), nullptr);
    EXPECT_NE(GameObject::Find("one root"), nullptr);
}

TEST_F(EngineTest, LoadOfAnUnknownSceneIsRefused) {
    UseBuildList();
    LogCapture log;
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    // One error for index 7 and one for -1; the list has entries 0 to 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    Frame();
    // With both requests refused, the active scene is one that has no build index.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

// A scene object that asks for a load from its own Awake: the load waits for the next frame.
TEST_F(EngineTest, LoadRequestedWhileActivatingWaitsForNextFrame) {
    struct Chain : ComponentBase<Chain> {
        void Awake() override { SceneManager::LoadScene(1); }
    };
    SceneManager::SetBuildList(
        {{"zero", [](Scene& s) { s.CreateObject("a")->AddComponent<Chain>(); }},
         {"one", [](Scene& s) { s.CreateObject("b"); }}});
    SceneManager::LoadScene(0);
    Frame();
    // This frame activated scene zero, whose Awake queued scene one. Had that load run at once,
    // the index would already be 1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}
