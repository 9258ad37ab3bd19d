#include "flow/GameManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "FlowFixture.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SucceedSwitchLevelPackEvent.h"
#include "engine/scene/SceneManager.h"
#include "flow/MainManager.h"

using namespace engine;
using Quorvane::Events::EventSystem;

TEST_F(FlowTest, LevelPackSaveStringRoundTrip) {
    GameManager* manager = MakeGameManager({3, 2});
    manager->SetLevelPack(0);
    manager->SelectLevel(1);
    Level* first = manager->AllLevelPacks()[0]->LevelsOfThisPack()[0].Get();
    first->Completed = true;
    first->Score = 900;
    EXPECT_EQ(manager->GetLevelPackSaveData(),
              "0#1#0:1|0=1_1_900|1=0_0_0|2=0_0_0#1:1|0=1_0_0|1=0_0_0");

    std::string saved = manager->GetLevelPackSaveData();
    Engine::Shutdown();
    GameManager* restored = MakeGameManager({3, 2});
    restored->SetLevelPackSaveData(saved);
    EXPECT_EQ(restored->CurrentLevelPackIndex(), 0);
    EXPECT_EQ(restored->CurrentLevelIndex(), 1);
    EXPECT_EQ(restored->GetLevelPackSaveData(), saved);
}

TEST_F(FlowTest, MalformedLevelPackSaveStringsAreToleratedPieceByPiece) {
    struct Case {
        const char* text;
        int packIndex;
        int levelIndex;
        const char* pack0;
        const char* pack1;
    };
    // Every case starts with indexes 0/0 and two packs of two levels, first levels unlocked.
    const Case cases[] = {
        {"", 0, 0, "1|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=0_0_0"},
        {"3#x", 3, 0, "1|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=0_0_0"},
        {"1#1#7:0|0=1_1_5#1:1|1=1_1_4", 1, 1, "1|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=1_1_4"},
        {"0#0#0|0=1_1_5#1:0:0|0=1_1_5#0:0", 0, 0, "0|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=0_0_0"},
        {"x#y", 0, 0, "1|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=0_0_0"},
        {"5", 0, 0, "1|0=1_0_0|1=0_0_0", "1|0=1_0_0|1=0_0_0"},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        GameManager* manager = MakeGameManager({2, 2});
        manager->SetLevelPackSaveData(c.text);
        EXPECT_EQ(manager->CurrentLevelPackIndex(), c.packIndex) << c.text;
        EXPECT_EQ(manager->CurrentLevelIndex(), c.levelIndex) << c.text;
        EXPECT_EQ(manager->AllLevelPacks()[0]->GetSaveData(), c.pack0) << c.text;
        EXPECT_EQ(manager->AllLevelPacks()[1]->GetSaveData(), c.pack1) << c.text;
    }
}

TEST_F(FlowTest, PackSelectionByAbsoluteAndRelativeIndex) {
    GameManager* manager = MakeGameManager({2, 2, 3});
    manager->SetLevelPack(2);
    manager->SelectLevel(2);
    EventRecorder<SucceedSwitchLevelPackEvent> switched;
    auto raise = [](SelectLevelPackEvent e) { EventSystem::Instance().Raise(e); };

    raise(SelectLevelPackEvent(false, 1, true, false));  // next, wrapping
    EXPECT_EQ(manager->CurrentLevelPackIndex(), 0);
    EXPECT_EQ(manager->CurrentLevelPack(), manager->AllLevelPacks()[0]);
    ASSERT_EQ(switched.events.size(), 1u);
    EXPECT_EQ(switched.events[0].SwitchedLevelPack, manager->AllLevelPacks()[0]);
    // The old level stays selected until a level of the new pack is chosen.
    EXPECT_EQ(manager->CurrentLevelIndex(), 2);

    manager->SetLevelPack(2);
    switched.events.clear();
    raise(SelectLevelPackEvent(false, 5, false, true));  // absolute, clamped: already current
    EXPECT_EQ(manager->CurrentLevelPackIndex(), 2);
    EXPECT_TRUE(switched.events.empty());

    raise(SelectLevelPackEvent(true, 0, false, false));
    EXPECT_EQ(manager->CurrentLevelPack(), nullptr);
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevelPackIndex(), GameManager::kNoIndex);
    EXPECT_EQ(manager->CurrentLevelIndex(), GameManager::kNoIndex);
    ASSERT_EQ(switched.events.size(), 1u);
    EXPECT_EQ(switched.events[0].SwitchedLevelPack, nullptr);

    // Without a pack, level selections are ignored.
    manager->SelectLevel(1, false, false);
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
}

TEST_F(FlowTest, LockedLevelIsSelectedButLeadsNowhere) {
    SceneManager::SetBuildList(
        {{"init", nullptr}, {"menu", nullptr}, {"game", nullptr}, {"loading", nullptr}});
    GameManager* manager = MakeGameManager({3});
    manager->SetLevelPack(0);
    EventRecorder<Bus_UI::RequestSwitchPanelEvent> panels;
    EventRecorder<Bus_UI::PauseEvent> pauses;

    EventSystem::Instance().Raise(
        SelectLevelEvent(1, false, false, TypeOfScene::GAME, Bus_UI::TypeOfPanel::NONE));
    EXPECT_EQ(manager->CurrentLevelIndex(), 1);
    EXPECT_EQ(manager->NextScene(), TypeOfScene::NONE);
    EventSystem::Instance().Raise(
        SelectLevelEvent(2, false, false, TypeOfScene::NONE, Bus_UI::TypeOfPanel::GARAGE));
    EXPECT_EQ(manager->CurrentLevelIndex(), 2);
    EXPECT_TRUE(panels.events.empty());
    EXPECT_TRUE(pauses.events.empty());

    // An unlocked level with a panel target requests the panel; with a scene target it switches.
    EventSystem::Instance().Raise(
        SelectLevelEvent(0, false, false, TypeOfScene::NONE, Bus_UI::TypeOfPanel::GARAGE));
    ASSERT_EQ(panels.events.size(), 1u);
    EXPECT_EQ(panels.events[0].TheTypeOfPanelToChangeTo, Bus_UI::TypeOfPanel::GARAGE);
    EXPECT_FALSE(panels.events[0].Toggle);
    EventSystem::Instance().Raise(
        SelectLevelEvent(-3, true, true, TypeOfScene::GAME, Bus_UI::TypeOfPanel::NONE));
    EXPECT_EQ(manager->CurrentLevelIndex(), 0);
    EXPECT_EQ(manager->NextScene(), TypeOfScene::GAME);
    EXPECT_EQ(manager->NextSceneIndex(), 2);
    ASSERT_EQ(pauses.events.size(), 1u);
    EXPECT_TRUE(manager->Pause());
}

TEST_F(FlowTest, SceneRequestsOutsideTheListAreRefused) {
    SceneManager::SetBuildList(
        {{"init", nullptr}, {"menu", nullptr}, {"game", nullptr}, {"loading", nullptr}});
    GameManager* manager = MakeGameManager({1});
    LogCapture log;
    EventRecorder<Bus_UI::PauseEvent> pauses;
    manager->SwitchScene(TypeOfScene::PREVIOUS_SCENE);
    manager->SwitchScene(TypeOfScene::NONE);
    manager->SwitchScene(static_cast<TypeOfScene>(9));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "A scene is requested that doesnt exist. Request Scene Index is: -5 "
                             "while there are 4 scenes in total."));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(pauses.events.empty());
    EXPECT_FALSE(manager->Pause());
}

TEST_F(FlowTest, TutorialIsFinishedUnlessTheFirstLevelIsOpen) {
    GameManager* manager = GameManager::Instance();
    EXPECT_TRUE(manager->HasFinishedTutorial());  // no packs
    manager->allLevelPacks = MakePacks({2, 2});
    EXPECT_FALSE(manager->HasFinishedTutorial());
    manager->allLevelPacks[1]->levelsOfThisPack[0]->Completed = true;
    EXPECT_FALSE(manager->HasFinishedTutorial());
    manager->allLevelPacks[0]->levelsOfThisPack[0]->Completed = true;
    EXPECT_TRUE(manager->HasFinishedTutorial());
}

TEST_F(FlowTest, NextAndLastLevelOfThePack) {
    GameManager* manager = MakeGameManager({3});
    manager->Initialize();
    const auto& levels = manager->CurrentLevelPack()->LevelsOfThisPack();
    EXPECT_EQ(manager->CurrentLevel(), levels[0].Get());
    EXPECT_EQ(manager->GetNextLevel(1), levels[1].Get());
    EXPECT_EQ(manager->GetNextLevel(3), nullptr);
    EXPECT_FALSE(manager->LevelIsLastLevel(levels[1].Get()));
    EXPECT_TRUE(manager->LevelIsLastLevel(levels[2].Get()));
}

TEST_F(FlowTest, PauseFollowsPauseEvents) {
    GameManager* manager = GameManager::Instance();
    using Bus_UI::SetToActivity;
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(SetToActivity::Toggle));
    EXPECT_TRUE(manager->Pause());
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(SetToActivity::Active));
    EXPECT_TRUE(manager->Pause());
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(SetToActivity::Inactive));
    EXPECT_FALSE(manager->Pause());
}

namespace {

// Starts the game's managers as start-up does, hands over to a menu scene and ends the process
// through exit() without the engine's shutdown, as a harness or an early exit path does.
[[noreturn]] void PlayAndExitWithoutShutdown() {
    Engine::Shutdown();
    Store::Use(std::make_unique<MemoryStore>());
    SceneManager::SetBuildList({
        {"Init", [](Scene& scene) { scene.CreateObject("Main")->AddComponent<MainManager>(); }},
        {"Menu", [](Scene& scene) { scene.CreateObject("Sign"); }},
    });
    SceneManager::LoadScene(0);
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Step(1.0f / 60.0f);
    }
    std::exit(SceneManager::GetActiveScene().buildIndex() == 1 && GameManager::Instance() ? 0 : 4);
}

}  // namespace

// The process's static teardown must not run the scenes' hooks against engine state it has
// already destroyed (under AddressSanitizer a use after free ends the child with an error).
TEST(GameManagerTeardown, AProcessThatExitsWithoutShutdownEndsCleanly) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayAndExitWithoutShutdown();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
