#include "app/play/GameState.h"

#include "core/NumberFormat.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/LevelHandler.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficTrain.h"
#include "ui/LevelCompletePanel.h"
#include "ui/Panel.h"
#include "ui/SwitchPanelScript.h"
#include "ui/SwitchPopupScript.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The panel on screen: the switcher's bookkeeping lags behind a switch made inside another one
// (the win screen requested while the controls come back), so ask the panels themselves.
Bus_UI::TypeOfPanel VisiblePanel() {
    auto* panels = engine::FindObjectOfType<Bus_UI::SwitchPanelScript>();
    if (panels == nullptr) {
        return Bus_UI::TypeOfPanel::NONE;
    }
    for (const engine::Ref<Bus_UI::Panel>& panel : panels->allPanels) {
        if (panel && panel->IsVisable()) {
            return panel->MyType();
        }
    }
    return Bus_UI::TypeOfPanel::NONE;
}

using State = std::vector<std::pair<std::string, std::string>>;

// The scene, the screens on it, pause, money and the selection.
void AddScreens(State& state) {
    state.emplace_back("scene",
                       std::to_string(engine::SceneManager::GetActiveScene().buildIndex()));
    GameManager* manager = GameManager::Instance();
    state.emplace_back("previousScene", std::to_string(manager->PreviousSceneIndex()));
    state.emplace_back("panel", Quoted(Bus_UI::ToString(VisiblePanel())));
    state.emplace_back("popup",
                       Quoted(Bus_UI::ToString(Bus_UI::SwitchPopupScript::CurrentPopup())));
    state.emplace_back("paused", manager->Pause() ? "true" : "false");
    state.emplace_back("money", std::to_string(SaveScore::money));
    state.emplace_back("levelPackIndex", std::to_string(manager->CurrentLevelPackIndex()));
    state.emplace_back("levelIndex", std::to_string(manager->CurrentLevelIndex()));
}

// The running level, when there is one; zeros otherwise.
void AddLevel(State& state) {
    auto* level = engine::FindObjectOfType<LevelHandler>();
    const bool running = level != nullptr && level->currentLevel;
    const LevelHandler::LevelState levelState =
        level != nullptr ? level->currentLevelState : LevelHandler::LevelState::None;
    state.emplace_back("levelState", Quoted(std::string(ToString(levelState))));
    state.emplace_back("timesParked", std::to_string(running ? level->timesParked : 0));
    state.emplace_back("stopsToGo", std::to_string(level != nullptr ? level->StopsToGo() : 0));
    state.emplace_back("passengers",
                       std::to_string(running ? level->currentAmountOfPassengers : 0));
    state.emplace_back("happiness",
                       NumberFormat::General(running ? level->currentHappiness : 0.0f));
    state.emplace_back("gold", std::to_string(running ? level->GoldEarned() : 0));
    state.emplace_back("mistakes", std::to_string(running ? level->totalAmountOfMistakes : 0));
    const float legTime = running && level->currentLevelPart != nullptr
                              ? level->currentLevelPart->TimeForThisLevelPart
                              : 0.0f;
    state.emplace_back("legTimeLeft", NumberFormat::Fixed(legTime, 2));
    const float speed = running && level->theCarController ? level->theCarController->speed : 0.0f;
    state.emplace_back("speed", NumberFormat::Fixed(speed, 1));
}

// The result screen: shown, and the total gold it shows.
void AddResult(State& state) {
    engine::GameObject* next = engine::GameObject::Find("NextLevelButton");
    state.emplace_back("winShown", next != nullptr ? "true" : "false");
    engine::GameObject* retry = engine::GameObject::Find("RetryButton");
    state.emplace_back("loseShown", retry != nullptr ? "true" : "false");
    auto* result = engine::FindObjectOfType<Bus_UI::LevelCompletePanel>();
    state.emplace_back("resultGold", std::to_string(result != nullptr ? result->currentGold : 0));
}

// The traffic: live cars, pedestrians and trains, and the instances the pool holds.
void AddTraffic(State& state) {
    const Traffic::TrafficManager* traffic = Traffic::TrafficManager::Instance();
    state.emplace_back("cars",
                       std::to_string(traffic ? traffic->carTraffic.AmountOfTrafficInGame() : 0));
    state.emplace_back(
        "pedestrians",
        std::to_string(traffic ? traffic->pedestrianTraffic.AmountOfTrafficInGame() : 0));
    int trains = 0;
    for (engine::Scene* scene : engine::SceneManager::LiveScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (const auto* train : root->GetComponentsInChildren<Traffic::TrafficTrain>()) {
                trains += train->enabled() ? 1 : 0;
            }
        }
    }
    state.emplace_back("trains", std::to_string(trains));
    size_t pooled = 0;
    // Looked for, not made: printing the state must not create the pool.
    if (const auto* pool = engine::FindObjectOfType<Traffic::PrefabPoolManager>()) {
        for (const auto& [name, instances] : pool->trafficPool) {
            pooled += instances.size();
        }
    }
    state.emplace_back("pooled", std::to_string(pooled));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GameState::Snapshot() {
    std::vector<std::pair<std::string, std::string>> state;
    AddScreens(state);
    AddLevel(state);
    AddResult(state);
    AddTraffic(state);
    return state;
}

std::optional<std::string> GameState::Get(const std::string& key) {
    for (auto& [name, value] : Snapshot()) {
        if (name == key) {
            if (value.size() >= 2 && value.front() == '"') {
                return value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return std::nullopt;
}

std::string GameState::Json() {
    std::string json = "{";
    for (auto& [name, value] : Snapshot()) {
        json += (json.size() > 1 ? "," : "") + Quoted(name) + ":" + value;
    }
    return json + "}";
}
