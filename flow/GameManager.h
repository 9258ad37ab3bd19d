#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfScene.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"

class Level;
class LevelPack;
class SelectLevelEvent;
class SelectLevelPackEvent;
namespace Bus_UI {
class RequestSwitchSceneEvent;
class PauseEvent;
}  // namespace Bus_UI

// Knows where the player is: the current, previous and next scene, the selected pack and level,
// pause, and the panel the next menu opens with. Owns the level progress string.
// A scene switch runs from SwitchScene until its target scene has loaded (or, for a restart in
// place, until the player leaves the loading screen); pause holds all that time and further scene
// requests are refused, so one switch never stacks a second loading screen.
class GameManager : public Singleton<GameManager> {
public:
    // Marker for "no index".
    static constexpr int32_t kNoIndex = -5;

    // Authored: every level pack in menu order. Packs are assets that outlive every scene.
    std::vector<LevelPack*> allLevelPacks;

    int32_t PreviousSceneIndex() const { return previousSceneIndex; }
    TypeOfScene PreviousScene() const { return previousScene; }
    int32_t CurrentSceneIndex() const { return currentSceneIndex; }
    TypeOfScene CurrentScene() const { return currentScene; }
    int32_t NextSceneIndex() const { return nextSceneIndex; }
    TypeOfScene NextScene() const { return nextScene; }
    const std::vector<LevelPack*>& AllLevelPacks() const { return allLevelPacks; }
    LevelPack* CurrentLevelPack() const { return currentLevelPack; }
    int32_t CurrentLevelPackIndex() const { return currentLevelPackIndex; }
    Level* CurrentLevel() const;
    int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    Bus_UI::TypeOfPanel ForcedStartingPanel() const { return forcedStartingPanel; }
    void SetForcedStartingPanel(Bus_UI::TypeOfPanel panel) { forcedStartingPanel = panel; }
    bool Pause() const { return pause; }

    void SwitchScene(TypeOfScene theType);
    void SwitchScene(int32_t newScene, TypeOfScene theType);
    // Scene bookkeeping once the loading screen has begun: previous <- current <- next.
    void SwitchToNext();
    bool SwitchUnderWay() const { return switchTargetIndex != kNoIndex; }
    // The player has left a restart in place: no scene load ends that switch, so the loading
    // screen ends it. Pause is the loading screen's to lift.
    void FinishRestartInPlace();

    void SelectLevel(int32_t id, bool addToCurrentSelected, bool stopAtEnd);
    void SelectLevel(int32_t levelId);
    void SetLevel(Level* level, int32_t levelNumber);
    void SetLevelPack(int32_t id, bool addToCurrentSelected, bool stopAtEnd);
    void SetLevelPack(int32_t index);
    void SetLevelPack(LevelPack* levelPack, int32_t index);

    // The level `step` places after the current one, or nullptr past the end of the pack.
    Level* GetNextLevel(int32_t step) const;
    bool LevelIsLastLevel(const Level* theLevel) const;
    // False only while the first level of the first pack exists and is not completed.
    bool HasFinishedTutorial() const;

    // "<pack index>#<level index>#0:<pack 0>#1:<pack 1>..."
    std::string GetLevelPackSaveData() const;
    void SetLevelPackSaveData(std::string_view saveString);

    void GetCompleteGame(int32_t score);
    void SetVariables(int32_t score, bool unlocked);

    // Start-up selection: the saved (or initial) indexes wrapped into range.
    void Initialize();

    void HandleSwitchSceneEvent(Bus_UI::RequestSwitchSceneEvent& e);
    void HandleSelectLevelEvent(SelectLevelEvent& e);
    void HandleSelectLevelPackEvent(SelectLevelPackEvent& e);
    void HandlePauseEvent(Bus_UI::PauseEvent& e);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Logs and returns true when a switch is under way; `request` says what was asked for.
    bool RefuseWhileSwitching(const std::string& request) const;
    void HandleSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    int32_t LevelCount() const;
    Level* LevelAt(int32_t index) const;

    int32_t previousSceneIndex = kNoIndex;
    TypeOfScene previousScene = TypeOfScene::NONE;
    int32_t currentSceneIndex = 0;
    TypeOfScene currentScene = TypeOfScene::NONE;
    int32_t nextSceneIndex = 0;
    TypeOfScene nextScene = TypeOfScene::NONE;
    LevelPack* currentLevelPack = nullptr;
    int32_t currentLevelPackIndex = 0;
    int32_t amountOfLevelsInThisPack = 0;
    engine::Ref<Level> currentLevel;
    Bus_UI::TypeOfPanel forcedStartingPanel = Bus_UI::TypeOfPanel::NONE;
    int32_t currentLevelIndex = 0;
    bool pause = false;
    // Build index the switch under way goes to, kNoIndex when none is.
    int32_t switchTargetIndex = kNoIndex;
    int sceneLoadedToken = 0;
};
