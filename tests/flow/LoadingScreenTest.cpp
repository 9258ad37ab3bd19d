#include "flow/LoadingScreen.h"

#include "FlowFixture.h"
#include "core/Constants.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/RestartEvent.h"
#include "core/events/SelectLevelEvent.h"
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

    // How many loading screens are loaded.
    static int LoadingScreens() {
        int count = 0;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            count += scene->buildIndex() == Constants::LOADING_SCREEN_SCENE_NUMBER ? 1 : 0;
        }
        return count;
    }

    // Waits (at most 2 s) for the loading screen to let the player in, then taps it. The button
    // is disabled only once the screen has started, a frame after it loaded.
    static void TapThrough() {
        Run(1);
        for (int frame = 0; frame < 32 && !TapButton()->IsInteractable(); ++frame) {
            Run(1);
        }
        ASSERT_TRUE(TapButton()->Click());
        Run(1);
    }

    static void EnterGame() {
        GameManager::Instance()->SwitchScene(TypeOfScene::GAME);
        Run(1);
        TapThrough();
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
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
    Run(1);  // the loading screen comes up on top of the menu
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
    EXPECT_TRUE(manager->Pause());  // the loading screen's own load is not the end of the switch
    Run(1);                         // it starts: pause again, then the restart
    EXPECT_EQ(restarts.events.size(), 1u);
    EXPECT_TRUE(manager->Pause());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);  // game and loading screen, no new load
    Run(2);                                              // 3/16 s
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

TEST_F(LoadingScreenTest, PauseHoldsUntilTheTargetSceneHasLoaded) {
    StartUp();
    FinishTutorial();
    EnterGame();
    GameManager* manager = GameManager::Instance();
    ASSERT_FALSE(manager->Pause());

    SceneManager::SetMinimumAsyncLoadSeconds(0.5f);
    manager->SwitchScene(TypeOfScene::MAIN_MENU);
    // Past the minimum load time the menu waits, held at 0.9, for the tap.
    for (int frame = 0; frame < 24; ++frame) {
        Run(1);
        ASSERT_TRUE(manager->Pause()) << "frame " << frame;
    }
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->loaded);
    EXPECT_FLOAT_EQ(Screen()->TheLevelLoading()->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);

    EXPECT_TRUE(TapButton()->Click());
    Run(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_FALSE(manager->Pause());
    EXPECT_FALSE(manager->SwitchUnderWay());
}

namespace {

struct DoubleRequest {
    const char* name;
    bool fromGame;      // starts in the game scene rather than the menu
    void (*request)();  // what one click raises
    int targetScene;
    int previousScene;
    int levelIndex;       // selected once the switch is done
    const char* warning;  // logged for each refused request
};

void PlayLevelZero() {
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectLevelEvent(0, false, false, TypeOfScene::GAME, Bus_UI::TypeOfPanel::NONE));
}
void MenuButton() {
    Quorvane::Events::EventSystem::Instance().Raise(
        Bus_UI::RequestSwitchSceneEvent(TypeOfScene::MAIN_MENU));
}
void NextLevel() {
    Quorvane::Events::EventSystem::Instance().Raise(
        SelectLevelEvent(1, true, true, TypeOfScene::GAME, Bus_UI::TypeOfPanel::NONE));
}

const DoubleRequest kDoubleRequests[] = {
    {"LevelButtonDoubleClicked", false, &PlayLevelZero, 2, 0, 0,
     "Refused a request for a level selection leading to scene GAME: the switch to scene 2 (GAME) "
     "is still under way."},
    {"MenuButtonPressedTwice", true, &MenuButton, 1, 2, 0,
     "Refused a request for scene 1 (MAIN_MENU): the switch to scene 1 (MAIN_MENU) is still under "
     "way."},
    // A restart in place; a second selection would skip a level.
    {"NextLevelPressedTwice", true, &NextLevel, 2, 2, 1,
     "Refused a request for a level selection leading to scene GAME: the switch to scene 2 (GAME) "
     "is still under way."},
};

void PrintTo(const DoubleRequest& request, std::ostream* out) {
    *out << request.name;
}

class LoadingScreenDoubleRequestTest : public LoadingScreenTest,
                                       public testing::WithParamInterface<DoubleRequest> {};

}  // namespace

TEST_P(LoadingScreenDoubleRequestTest, RefusesRequestsWhileTheSwitchIsUnderWay) {
    const DoubleRequest& c = GetParam();
    StartUp();
    FinishTutorial();
    GameManager* manager = GameManager::Instance();
    manager->AllLevelPacks()[0]->LevelsOfThisPack()[1]->Unlocked = true;
    if (c.fromGame) {
        EnterGame();
    }
    EventRecorder<RestartEvent> restarts;
    LogCapture log;

    c.request();
    c.request();  // the second click of a double click, in the same frame
    Run(1);
    c.request();  // and once more with the loading screen up
    Run(1);
    EXPECT_EQ(LoadingScreens(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));

    TapThrough();
    EXPECT_EQ(LoadingScreens(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.targetScene);
    EXPECT_EQ(manager->CurrentSceneIndex(), c.targetScene);
    EXPECT_EQ(manager->PreviousSceneIndex(), c.previousScene);
    EXPECT_EQ(manager->CurrentLevelIndex(), c.levelIndex);
    EXPECT_EQ(restarts.events.size(), c.fromGame && c.targetScene == 2 ? 1u : 0u);
    EXPECT_FALSE(manager->Pause());
    EXPECT_FALSE(manager->SwitchUnderWay());

    // Once the switch is done, the next request is taken.
    manager->SwitchScene(c.targetScene == 1 ? TypeOfScene::GAME : TypeOfScene::MAIN_MENU);
    Run(1);
    EXPECT_EQ(LoadingScreens(), 1);
    EXPECT_TRUE(manager->Pause());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadingScreenDoubleRequestTest, testing::ValuesIn(kDoubleRequests),
                         [](const testing::TestParamInfo<DoubleRequest>& param) {
                             return std::string(param.param.name);
                         });
