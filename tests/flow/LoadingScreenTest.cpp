#include "flow/LoadingScreen.h"

#include "FlowFixture.h"
#include "core/Constants.h"
#include "core/events/PauseEvent.h"
#include "core/events/RestartEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MainManager.h"

using namespace engine;

namespace {

// The four scenes: the managers, an empty menu, an empty game and the loading screen.
class LoadingScreenTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SceneManager::SetBuildList({
            {"init",
             [this](Scene& s) {
                 s.CreateObject("GameManager")->AddComponent<GameManager>()->allLevelPacks =
                     MakePacks({2});
                 s.CreateObject("SaveScore")->AddComponent<SaveScore>();
                 s.CreateObject("MainManager")->AddComponent<MainManager>();
             }},
            {"menu", [](Scene& s) { s.CreateObject("menu root"); }},
            {"game", [](Scene& s) { s.CreateObject("game root"); }},
            {"loading",
             [](Scene& s) {
                 GameObject* container = s.CreateObject("LoadingScreen");
                 GameObject* text = s.CreateObject("LoadingText");
                 GameObject* prompt = s.CreateObject("TapText");
                 GameObject* button = s.CreateObject("LoadingScreenButton");
                 for (GameObject* child : {text, prompt, button}) {
                     child->transform().SetParent(&container->transform());
                 }
                 auto* screen = container->AddComponent<LoadingScreen>();
                 screen->container = container;
                 screen->loadingText = text->AddComponent<Text>();
                 screen->tabAnywhereText = prompt->AddComponent<Text>();
                 screen->theLoadingScreenButton = button->AddComponent<Button>();
             }},
        });
    }

    void StartUp() {
        SceneManager::LoadScene(0);
        Run(2);  // the init scene, then the start-up sequence loads the menu
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    }

    static void Run(int frames, float dt = 1.0f / 16.0f) {  // exact in binary
        for (int i = 0; i < frames; ++i) {
            Engine::Step(dt);
        }
    }

    static LoadingScreen* Screen() {
        GameObject* object = GameObject::Find("LoadingScreen");
        return object != nullptr ? object->GetComponent<LoadingScreen>() : nullptr;
    }
    static Text* LoadingText() { return GameObject::Find("LoadingText")->GetComponent<Text>(); }
    static Button* TapButton() {
        return GameObject::Find("LoadingScreenButton")->GetComponent<Button>();
    }

    // The first level of the first pack completed, so the tutorial is over.
    static void FinishTutorial() {
        GameManager::Instance()->AllLevelPacks()[0]->LevelsOfThisPack()[0]->Completed = true;
    }
};

}  // namespace

TEST_F(LoadingScreenTest, StartUpInitialisesInOrderAndOpensTheMenuWithoutBookkeeping) {
    LogCapture log;
    StartUp();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating Save"));
    EXPECT_EQ(Store::Current().GetInt("AmountOfLogins"), 1);
    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->CurrentSceneIndex(), 0);
    EXPECT_EQ(manager->CurrentScene(), TypeOfScene::NONE);
    EXPECT_EQ(manager->CurrentLevelPackIndex(), 0);
    EXPECT_EQ(manager->CurrentLevelIndex(), 0);
    EXPECT_NE(GameObject::Find("GameManager"), nullptr);  // the managers persist
    EXPECT_EQ(MainManager::Instance()->AdsRequested(), 0);
}

TEST_F(LoadingScreenTest, SwitchingToAnotherSceneWaitsForTheTap) {
    StartUp();
    FinishTutorial();
    SceneManager::SetMinimumAsyncLoadSeconds(1.2f);
    GameManager* manager = GameManager::Instance();
    manager->SwitchScene(TypeOfScene::GAME);
    EXPECT_TRUE(manager->Pause());
    Run(1);  // the loading screen comes up on top of the menu (its load ends the pause)
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);

    // Dots: 0.25 s of advertisement delay, then the remaining 0.25 s, then every 0.5 s.
    using Steps = std::vector<std::pair<int, std::string>>;
    Steps steps;
    std::string last = LoadingText()->text;
    for (int frame = 1; frame <= 40 && !Screen()->loaded; ++frame) {
        TapButton()->Click();  // does nothing while disabled
        Run(1);
        if (frame > 1) {
            EXPECT_FALSE(Screen()->loaded && steps.empty());
        }
        if (LoadingText()->text != last) {
            last = LoadingText()->text;
            steps.emplace_back(frame, last);
        }
    }
    // Frames of 1/16 s from the one in which the screen starts.
    EXPECT_EQ(steps, (Steps{{8, "Loading."}, {16, "Loading.."}}));
    EXPECT_EQ(MainManager::Instance()->AdsRequested(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The first switch after start-up: the start-up values become the previous scene.
    EXPECT_EQ(manager->PreviousSceneIndex(), 0);
    EXPECT_EQ(manager->PreviousScene(), TypeOfScene::NONE);
    EXPECT_EQ(manager->CurrentSceneIndex(), 2);
    EXPECT_EQ(manager->CurrentScene(), TypeOfScene::GAME);

    ASSERT_TRUE(Screen()->loaded);
    EXPECT_FALSE(LoadingText()->enabled());
    EXPECT_TRUE(GameObject::Find("TapText")->GetComponent<Text>()->enabled());
    EXPECT_TRUE(TapButton()->Click());
    Run(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(Screen(), nullptr);  // gone with the scenes it replaced
    EXPECT_FALSE(manager->Pause());

    // Back to the menu: the game becomes the previous scene.
    manager->SwitchScene(TypeOfScene::MAIN_MENU);
    Run(2);
    EXPECT_EQ(manager->PreviousSceneIndex(), 2);
    EXPECT_EQ(manager->PreviousScene(), TypeOfScene::GAME);
    EXPECT_EQ(manager->CurrentSceneIndex(), 1);
}

TEST_F(LoadingScreenTest, RequestingTheCurrentKindRestartsInPlace) {
    StartUp();
    FinishTutorial();
    GameManager* manager = GameManager::Instance();
    manager->SwitchScene(TypeOfScene::GAME);
    Run(8);
    EXPECT_TRUE(TapButton()->Click());
    Run(1);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);

    EventRecorder<RestartEvent> restarts;
    manager->SwitchScene(TypeOfScene::GAME);
    Run(1);  // the loading screen is loaded on top of the game
    EXPECT_TRUE(restarts.events.empty());
    EXPECT_FALSE(manager->Pause());  // the finished load of the loading screen ended the pause
    Run(1);  // it starts: pause again, then the restart
    EXPECT_EQ(restarts.events.size(), 1u);
    EXPECT_TRUE(manager->Pause());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);  // game and loading screen, no new load
    Run(2);                                             // 3/16 s
    EXPECT_FALSE(TapButton()->IsInteractable());
    Run(1);  // 4/16 s
    EXPECT_TRUE(TapButton()->IsInteractable());
    EXPECT_TRUE(TapButton()->Click());
    EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_FALSE(manager->Pause());
    Run(3);
    EXPECT_EQ(restarts.events.size(), 1u);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST_F(LoadingScreenTest, NoAdvertisementBeforeTheTutorialIsDone) {
    StartUp();
    GameManager::Instance()->SwitchScene(TypeOfScene::GAME);
    Run(10);
    EXPECT_EQ(MainManager::Instance()->AdsRequested(), 0);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->loaded);
}
