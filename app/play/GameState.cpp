#include "app/play/GameState.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdCard.h"
#include "ads/AdsHandler.h"
#include "ads/HouseAd.h"
#include "ads/rateas.h"
#include "core/NumberFormat.h"
#include "core/SteeringControl.h"
#include "core/TypeOfCustomization.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "customization/CustomizationManager.h"
#include "customization/GaragePanel.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelHandler.h"
#include "missions/Mission.h"
#include "missions/MissionCompletedLabel.h"
#include "missions/MissionManager.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficTrain.h"
#include "ui/LevelCompletePanel.h"
#include "ui/LevelSelectPanel.h"
#include "ui/MainMenuPanel.h"
#include "ui/Panel.h"
#include "ui/SwitchPanelScript.h"
#include "ui/SwitchPopupScript.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A JSON string of any text: quotes, backslashes and control characters escaped.
std::string JsonText(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            json += code;
        } else {
            json += c;
        }
    }
    return json + "\"";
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

// Per finished leg (the starting stop is none), its time left on arrival and the time it was
// given: [[left, given], ...]. The running copy's clocks count down; the selected level's
// template keeps them as authored.
std::string LegSpare(LevelHandler& level) {
    const Level* authored = GameManager::Instance()->CurrentLevel();
    const auto& running = level.currentLevel->TheLevelParts();
    std::string list = "[";
    if (authored == nullptr || authored->TheLevelParts().size() != running.size()) {
        return list + "]";
    }
    const size_t finished =
        std::min(running.size(), static_cast<size_t>(std::max(0, level.timesParked)));
    for (size_t leg = 1; leg < finished; ++leg) {
        list += (list.size() > 1 ? ",[" : "[") +
                NumberFormat::Fixed(running[leg].TimeForThisLevelPart, 2) + "," +
                NumberFormat::Fixed(authored->TheLevelParts()[leg].TimeForThisLevelPart, 2) + "]";
    }
    return list + "]";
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
    state.emplace_back("legSpare", running ? LegSpare(*level) : "[]");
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

std::string IndexList(const std::vector<int32_t>& indexes) {
    std::string list = "[";
    for (int32_t index : indexes) {
        list += (list.size() > 1 ? "," : "") + std::to_string(index);
    }
    return list + "]";
}

// The daily mission's title as the main menu shows it: empty unless the box has come up.
std::string DailyMissionBox() {
    auto* panels = engine::FindObjectOfType<Bus_UI::SwitchPanelScript>();
    if (panels == nullptr) {
        return {};
    }
    for (const engine::Ref<Bus_UI::Panel>& panel : panels->allPanels) {
        const auto* menu = dynamic_cast<const Bus_UI::MainMenuPanel*>(panel.Get());
        if (menu != nullptr && menu->IsVisable() && menu->dailyMissionContainer &&
            menu->missionTitle && menu->dailyMissionContainer->anchoredPosition.y > menu->startY) {
            return menu->missionTitle->text;
        }
    }
    return {};
}

// The missions: current ones, today's daily one (-1 for none), those completed, and the banner
// text while it is on screen (empty otherwise).
void AddMissions(State& state) {
    const MissionManager* missions = MissionManager::Instance();
    std::vector<int32_t> current;
    for (const auto& mission : missions->currentMissions) {
        current.push_back(mission->missionIndex);
    }
    state.emplace_back("missions", IndexList(current));
    const Mission* daily = missions->CurrentDailyMission();
    state.emplace_back("dailyMission", std::to_string(daily != nullptr ? daily->missionIndex : -1));
    state.emplace_back("dailyMissionCompleted",
                       daily != nullptr && daily->CompletedState == Mission::Completion::Completed
                           ? "true"
                           : "false");
    state.emplace_back("playedMissions", IndexList(missions->playedMissions));
    state.emplace_back("dailyMissionBox", JsonText(DailyMissionBox()));
    // On screen while its box is away from the hidden place, sliding included.
    const auto* banner = engine::FindObjectOfType<MissionCompletedLabel>();
    const bool bannerShown =
        banner != nullptr && banner->missionCompletedContainer && banner->missionTitle &&
        banner->missionCompletedContainer->anchoredPosition.y != banner->startY;
    state.emplace_back("missionBanner",
                       JsonText(bannerShown ? banner->missionTitle->text : std::string()));
}

// The level selection, when it is on screen: the level buttons shown and how many are locked.
void AddLevelSelect(State& state) {
    const auto* select = engine::FindObjectOfType<Bus_UI::LevelSelectPanel>();
    const bool shown = select != nullptr && select->IsVisable();
    state.emplace_back("levelButtons", std::to_string(shown ? select->ShownLevelButtons() : 0));
    state.emplace_back("lockedLevels", std::to_string(shown ? select->LockedLevels() : 0));
    state.emplace_back("levelDescription",
                       JsonText(shown && select->levelDescription ? select->levelDescription->text
                                                                  : std::string()));
}

// The garage, when it is on screen: the kind of choice and the index shown within it ("None"
// and -1 otherwise); and the bus and driver the next level uses.
void AddGarage(State& state) {
    const auto* garage = engine::FindObjectOfType<GaragePanel>();
    const bool shown = garage != nullptr && garage->IsVisable();
    state.emplace_back("garageKind",
                       JsonText(shown ? ToString(garage->SelectedCustomization) : "None"));
    state.emplace_back("garageIndex", std::to_string(shown ? garage->Index() : -1));
    const CustomizationManager* customization = CustomizationManager::Instance();
    state.emplace_back("selectedBus", std::to_string(customization->SelectedCar()));
    state.emplace_back("selectedDriver", std::to_string(customization->SelectedDriver()));
}

// The promotion banner's picture is up, and the address its click opened; advertisement
// requests so far; the advertisement on screen ("None", "Promotion" or "Video"); the rating
// prompt's lit stars.
void AddAds(State& state) {
    const auto* banner = engine::FindObjectOfType<HouseAd>();
    state.emplace_back("bannerShown",
                       banner != nullptr && banner->BannerShown() ? "true" : "false");
    state.emplace_back("bannerOpened",
                       JsonText(banner != nullptr ? banner->OpenedAddress() : std::string()));
    const auto* ads = engine::FindObjectOfType<AdsHandler>();
    state.emplace_back("adRequests", std::to_string(ads != nullptr ? ads->adcountern : 0));
    const auto* card = engine::FindObjectOfType<AdCard>();
    const char* shown = "None";
    if (card != nullptr && card->IsShowing()) {
        shown = card->ShownKind() == AdCard::Kind::Video ? "Video" : "Promotion";
    }
    state.emplace_back("adCard", Quoted(shown));
    const auto* stars = engine::FindObjectOfType<rateas>();
    state.emplace_back("ratingStars", std::to_string(stars != nullptr ? stars->Lit() : 0));
}

// The player's steering settings, and where the bus steers now (0 without a running level).
void AddSteering(State& state) {
    const SaveScore* save = SaveScore::Instance();
    state.emplace_back("steeringControl", Quoted(ToString(save->TheSteeringControl())));
    state.emplace_back("steeringSensitivity", std::to_string(save->SteeringSensitivity()));
    auto* level = engine::FindObjectOfType<LevelHandler>();
    const float steering = level != nullptr && level->currentLevel && level->theCarController
                               ? level->theCarController->steering()
                               : 0.0f;
    state.emplace_back("steering", NumberFormat::Fixed(steering, 2));
}

// The report's parts in the order it lists them.
constexpr void (*kParts[])(State&) = {AddScreens,     AddLevel,  AddResult, AddTraffic, AddMissions,
                                      AddLevelSelect, AddGarage, AddAds,    AddSteering};

}  // namespace

std::vector<std::pair<std::string, std::string>> GameState::Snapshot() {
    std::vector<std::pair<std::string, std::string>> state;
    for (const auto part : kParts) {
        part(state);
    }
    return state;
}

std::optional<std::string> GameState::Get(const std::string& key) {
    // Only the part that has the key: a script asks every frame, and most parts look through
    // the whole city. Which part has which key is learnt from the first full report.
    static const std::vector<std::vector<std::string>> keysOfParts = [] {
        std::vector<std::vector<std::string>> keys;
        for (const auto part : kParts) {
            State state;
            part(state);
            keys.emplace_back();
            for (const auto& [name, value] : state) {
                keys.back().push_back(name);
            }
        }
        return keys;
    }();
    for (size_t p = 0; p < keysOfParts.size(); ++p) {
        const auto& keys = keysOfParts[p];
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            continue;
        }
        State state;
        kParts[p](state);
        for (const auto& [name, value] : state) {
            if (name == key) {
                if (value.size() >= 2 && value.front() == '"') {
                    return value.substr(1, value.size() - 2);
                }
                return value;
            }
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
