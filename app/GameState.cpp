#include "GameState.h"

#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "ui/SwitchPanelScript.h"
#include "ui/SwitchPopupScript.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<std::pair<std::string, std::string>> GameState::Snapshot() {
    std::vector<std::pair<std::string, std::string>> state;
    state.emplace_back("scene",
                       std::to_string(engine::SceneManager::GetActiveScene().buildIndex()));
    GameManager* manager = GameManager::Instance();
    state.emplace_back("previousScene", std::to_string(manager->PreviousSceneIndex()));
    auto* panels = engine::FindObjectOfType<Bus_UI::SwitchPanelScript>();
    state.emplace_back("panel",
                       Quoted(Bus_UI::ToString(panels != nullptr ? panels->CurrentPanel()
                                                                 : Bus_UI::TypeOfPanel::NONE)));
    state.emplace_back("popup", Quoted(Bus_UI::ToString(Bus_UI::SwitchPopupScript::CurrentPopup())));
    state.emplace_back("paused", manager->Pause() ? "true" : "false");
    state.emplace_back("money", std::to_string(SaveScore::money));
    state.emplace_back("levelPackIndex", std::to_string(manager->CurrentLevelPackIndex()));
    state.emplace_back("levelIndex", std::to_string(manager->CurrentLevelIndex()));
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
