/*
 * Turns requests from the event bus into the current pack, level and scene. SwitchScene pauses the
 * game, records the target and loads the loading screen; that screen calls SwitchToNext, and the
 * switch ends in HandleSceneLoaded or FinishRestartInPlace. Selections narrow a request to an
 * index and then to an object, and levels are looked up in the current pack, so the pack has to be
 * set first. The progress string restores only indexes and pack data; Initialize turns the indexes
 * into a selection.
 */
#include "flow/GameManager.h"

#include "core/Constants.h"
#include "core/EventSystem.h"
#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "core/UtilityFunctions.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SucceedSwitchLevelPackEvent.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "level/Level.h"
#include "level/LevelPack.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

void GameManager::OnEnable() {
    EventSystem& bus = EventSystem::Instance();
    bus.AddListener(EventDelegate(this, &GameManager::HandleSwitchSceneEvent));
    bus.AddListener(EventDelegate(this, &GameManager::HandleSelectLevelEvent));
    bus.AddListener(EventDelegate(this, &GameManager::HandleSelectLevelPackEvent));
    bus.AddListener(EventDelegate(this, &GameManager::HandlePauseEvent));
    // The callback tests this Ref before each call instead of relying on a bare this pointer.
    engine::Ref<GameManager> self(this);
    sceneLoadedToken = engine::SceneManager::AddSceneLoadedListener(
        [self](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (self) {
                self->HandleSceneLoaded(scene, mode);
            }
        });
}

// With no switch under way, any scene load lifts the pause. During a switch to scene 2, the
// additive loading screen returns early, and only a Single load of scene 2 gets through to clear
// the target and resume.
void GameManager::HandleSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
    if (SwitchUnderWay()) {
        // The loading screen's own overlay loads first; the game under it must stay paused.
        if (mode != engine::LoadSceneMode::Single || scene.buildIndex() != switchTargetIndex) {
            return;
        }
        // Cleared before the event goes out, so a listener that answers it with a new scene
        // request is not refused.
        switchTargetIndex = kNoIndex;
    }
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Inactive));
}

void GameManager::OnDisable() {
    EventSystem::Instance().RemoveListeners(this);
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedToken);
    sceneLoadedToken = 0;
}

bool GameManager::RefuseWhileSwitching(const std::string& request) const {
    if (!SwitchUnderWay()) {
        return false;
    }
    engine::Log::Warning("Refused a request for " + request + ": the switch to scene " +
                             std::to_string(switchTargetIndex) + " (" + ToString(nextScene) +
                             ") is still under way.",
                         &gameObject());
    return true;
}

// A type without a case keeps kNoIndex (-5), as does PREVIOUS_SCENE before the first switch; the
// overload below rejects both as negative and logs a warning.
void GameManager::SwitchScene(TypeOfScene theType) {
    int32_t index = kNoIndex;
    switch (theType) {
        case TypeOfScene::MAIN_MENU:
            index = Constants::MENU_SCREEN_SCENE_NUMBER;
            break;
        case TypeOfScene::GAME:
            index = Constants::GAME_LEVEL_1_SCENE_NUMBER;
            break;
        case TypeOfScene::THIS_SCENE:
            index = currentSceneIndex;
            break;
        case TypeOfScene::PREVIOUS_SCENE:
            index = previousSceneIndex;
            break;
        default:
            break;
    }
    SwitchScene(index, theType);
}

void GameManager::SwitchScene(int32_t newScene, TypeOfScene theType) {
    // A switch to a scene that cannot load would never end, and refuse every later request.
    const int32_t count = engine::SceneManager::sceneCountInBuildSettings();
    if (newScene < 0 || newScene >= count) {
        engine::Log::Warning("A scene is requested that doesnt exist. Request Scene Index is: " +
                                 std::to_string(newScene) + " while there are " +
                                 std::to_string(count) + " scenes in total.",
                             &gameObject());
        return;
    }
    if (RefuseWhileSwitching("scene " + std::to_string(newScene) + " (" + ToString(theType) +
                             ")")) {
        return;
    }
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Active));
    // All three must be set before the load: LoadingScreen::Start reads the next scene, and
    // HandleSceneLoaded needs the target to tell the overlay from the scene being waited for.
    switchTargetIndex = newScene;
    nextSceneIndex = newScene;
    nextScene = theType;
    engine::SceneManager::LoadSceneAdditive(Constants::LOADING_SCREEN_SCENE_NUMBER);
}

Level* GameManager::CurrentLevel() const {
    return currentLevel.Get();
}

// Copies oldest first, since each step overwrites what the one before it read: with current 1 and
// next 2, previous becomes 1 and current 2.
void GameManager::SwitchToNext() {
    previousSceneIndex = currentSceneIndex;
    previousScene = currentScene;
    currentSceneIndex = nextSceneIndex;
    currentScene = nextScene;
}

void GameManager::FinishRestartInPlace() {
    switchTargetIndex = kNoIndex;
}

int32_t GameManager::LevelCount() const {
    return currentLevelPack != nullptr
               ? static_cast<int32_t>(currentLevelPack->LevelsOfThisPack().size())
               : 0;
}

// Without a pack LevelCount is 0, so every index yields nullptr. An empty reference in the pack
// does too, so callers must expect nullptr even for an index in range.
Level* GameManager::LevelAt(int32_t index) const {
    if (currentLevelPack == nullptr || index < 0 || index >= LevelCount()) {
        return nullptr;
    }
    return currentLevelPack->LevelsOfThisPack()[static_cast<size_t>(index)].Get();
}

// Without a pack, or with an empty one, the selection stays as it is. Otherwise the new index is
// worked out from the bounds 0 and n and the current index, and LevelAt checks the result.
void GameManager::SelectLevel(int32_t id, bool addToCurrentSelected, bool stopAtEnd) {
    if (currentLevelPack == nullptr) {
        return;
    }
    int32_t n = amountOfLevelsInThisPack;
    if (n <= 0) {
        return;
    }
    int32_t index = UtilityFunctions::CalculateSelectedId(id, stopAtEnd, 0, n, addToCurrentSelected,
                                                          currentLevelIndex);
    SetLevel(LevelAt(index), index);
}

void GameManager::SelectLevel(int32_t levelId) {
    SelectLevel(levelId, false, false);
}

// Compares levels, not numbers: choosing the level that is already current leaves
// currentLevelIndex untouched.
void GameManager::SetLevel(Level* level, int32_t levelNumber) {
    if (level == currentLevel.Get()) {
        return;
    }
    currentLevel = level;
    if (levelNumber >= 0 && levelNumber < LevelCount()) {
        currentLevelIndex = levelNumber;
        return;
    }
    // Reached when the caller's number is outside the pack: passing kNoIndex with the pack's third
    // level finds index 2.
    for (int32_t i = 0; i < LevelCount(); ++i) {
        if (LevelAt(i) == level) {
            currentLevelIndex = i;
            return;
        }
    }
}

void GameManager::SetLevelPack(int32_t id, bool addToCurrentSelected, bool stopAtEnd) {
    int32_t n = static_cast<int32_t>(allLevelPacks.size());
    if (n <= 0) {
        return;
    }
    SetLevelPack(UtilityFunctions::CalculateSelectedId(id, stopAtEnd, 0, n, addToCurrentSelected,
                                                       currentLevelPackIndex));
}

// An index outside the list deselects the pack rather than keeping the old one.
void GameManager::SetLevelPack(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(allLevelPacks.size())) {
        SetLevelPack(allLevelPacks[static_cast<size_t>(index)], index);
    } else {
        SetLevelPack(nullptr, kNoIndex);
    }
}

// Every pack change ends here. Choosing the current pack again returns before the event, so
// listeners hear only real changes.
void GameManager::SetLevelPack(LevelPack* levelPack, int32_t index) {
    if (levelPack == currentLevelPack) {
        return;
    }
    currentLevelPack = levelPack;
    currentLevelPackIndex = index;
    if (levelPack == nullptr) {
        currentLevel = nullptr;
        currentLevelIndex = kNoIndex;
        amountOfLevelsInThisPack = 0;
    } else {
        // The level stays as it was until a level of the new pack is selected.
        amountOfLevelsInThisPack = static_cast<int32_t>(levelPack->LevelsOfThisPack().size());
    }
    // Raised last, so listeners that query this object see the new pack, its index and its level
    // count together.
    SucceedSwitchLevelPackEvent e(levelPack);
    EventSystem::Instance().Raise(e);
}

// In a pack of 10 with index 8, step 1 gives the level at 9 and step 2 reaches 10, so nullptr. A
// negative sum is caught by LevelAt.
Level* GameManager::GetNextLevel(int32_t step) const {
    int32_t index = currentLevelIndex + step;
    return index < amountOfLevelsInThisPack ? LevelAt(index) : nullptr;
}

// An empty pack asks for index -1 and gets nullptr; the null test keeps a null argument from
// matching that.
bool GameManager::LevelIsLastLevel(const Level* theLevel) const {
    Level* last = LevelAt(amountOfLevelsInThisPack - 1);
    return last != nullptr && last == theLevel;
}

bool GameManager::HasFinishedTutorial() const {
    if (allLevelPacks.empty() || allLevelPacks[0] == nullptr ||
        allLevelPacks[0]->LevelsOfThisPack().empty()) {
        // With no first level to complete, the tutorial counts as finished, so the loading screen
        // does not hold back its ad.
        return true;
    }
    const Level* first = allLevelPacks[0]->LevelsOfThisPack()[0].Get();
    return first == nullptr || first->Completed;
}

// Pack 1 and level 4 with two packs give "1#4#0:...#1:...". A null pack still writes its number.
// The reader splits on '#' and ':', so a pack's own data must contain neither.
std::string GameManager::GetLevelPackSaveData() const {
    std::string data =
        std::to_string(currentLevelPackIndex) + "#" + std::to_string(currentLevelIndex);
    for (size_t i = 0; i < allLevelPacks.size(); ++i) {
        data += "#" + std::to_string(i) + ":";
        if (allLevelPacks[i] != nullptr) {
            data += allLevelPacks[i]->GetSaveData();
        }
    }
    return data;
}

// Call before Initialize: this sets the two indexes but not the pack and level pointers. Text with
// fewer than two pieces changes nothing, and an unreadable index becomes 0.
void GameManager::SetLevelPackSaveData(std::string_view saveString) {
    auto pieces = TextSplit::Split(saveString, '#');
    if (pieces.size() < 2) {
        return;
    }
    currentLevelPackIndex = IntegerParser::ParseOr(pieces[0], 0);
    currentLevelIndex = IntegerParser::ParseOr(pieces[1], 0);
    for (size_t p = 2; p < pieces.size(); ++p) {
        auto parts = TextSplit::Split(pieces[p], ':');
        if (parts.size() != 2) {
            continue;
        }
        auto index = IntegerParser::TryParse(parts[0]);
        // A bad entry is skipped alone and the rest still load. With three packs, numbers 0 to 2
        // are accepted and "3:..." is passed over, as when the save lists more packs than exist
        // now.
        if (!index || *index < 0 || *index >= static_cast<int32_t>(allLevelPacks.size())) {
            continue;
        }
        if (LevelPack* pack = allLevelPacks[static_cast<size_t>(*index)]) {
            pack->SetSaveData(parts[1]);
        }
    }
}

void GameManager::GetCompleteGame(int32_t score) {
    SetVariables(score, true);
}

// Writes the same score and lock state to every pack and level, skipping empty slots. Completed is
// left alone, so HasFinishedTutorial gives the same answer afterwards.
void GameManager::SetVariables(int32_t score, bool unlocked) {
    for (LevelPack* pack : allLevelPacks) {
        if (pack == nullptr) {
            continue;
        }
        pack->Unlocked = unlocked;
        for (const auto& levelRef : pack->LevelsOfThisPack()) {
            if (Level* level = levelRef.Get()) {
                level->Unlocked = unlocked;
                level->Score = score;
            }
        }
    }
}

// The pack goes first because SelectLevel needs it and its level count. Setting a pack leaves
// currentLevelIndex alone, so the restored level number is still there for the second call.
void GameManager::Initialize() {
    SetLevelPack(currentLevelPackIndex, false, false);
    SelectLevel(currentLevelIndex, false, false);
}

void GameManager::HandleSwitchSceneEvent(Bus_UI::RequestSwitchSceneEvent& e) {
    SwitchScene(e.theTypeOfScene);
}

void GameManager::HandleSelectLevelEvent(SelectLevelEvent& e) {
    // The selection belongs to the scene request: a second "next level" under the loading
    // screen would otherwise skip a level.
    if (e.GoToScene != TypeOfScene::NONE &&
        RefuseWhileSwitching(std::string("a level selection leading to scene ") +
                             ToString(e.GoToScene))) {
        return;
    }
    // The lock is checked only after selecting, so a locked level does become the current one; it
    // just opens no scene or panel. When an event names both, the scene wins over the panel.
    SelectLevel(e.index, e.addToCurrentSelectedId, e.stopAtEnd);
    Level* level = currentLevel.Get();
    if (level == nullptr || !level->Unlocked) {
        return;  // a locked level leads nowhere
    }
    if (e.GoToScene != TypeOfScene::NONE) {
        SwitchScene(e.GoToScene);
    } else if (e.GoToPanel != Bus_UI::TypeOfPanel::NONE) {
        EventSystem::Instance().Raise(Bus_UI::RequestSwitchPanelEvent(e.GoToPanel, false));
    }
}

void GameManager::HandleSelectLevelPackEvent(SelectLevelPackEvent& e) {
    if (e.IsNull) {
        SetLevelPack(nullptr, kNoIndex);
    } else {
        SetLevelPack(e.index, e.addToCurrentSelectedId, e.stopAtEnd);
    }
}

// The only place pause is written. SwitchScene and HandleSceneLoaded raise the event instead of
// setting it, so this object and the other listeners change together.
void GameManager::HandlePauseEvent(Bus_UI::PauseEvent& e) {
    UtilityFunctions::SetActivityToBool(e.SetPauseToActivity, pause);
}
