#include "app/play/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/CityLayout.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "engine/math/Vectors.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelHandler.h"
#include "level/LevelPack.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "ui/SwitchPanelScript.h"
#include "ui/SwitchPopupScript.h"

namespace {

constexpr float kCruise = 9.0f;       // m/s on the straights (27 on the dashboard)
constexpr float kCornerSpeed = 5.0f;  // m/s through the corners
constexpr float kDecel = 0.8f;        // planned deceleration into a stop, m/s^2
constexpr float kLookAhead = 9.0f;    // metres of line ahead the steering aims at

bool Click(const char* name) {
    if (engine::Button* button = engine::UiSystem::FindButton(name)) {
        return button->Click();
    }
    return false;
}

void Press(const char* name, bool pressed) {
    if (engine::HoldButton* control = engine::UiSystem::FindHoldButton(name)) {
        control->SetPressed(pressed);
    }
}

float Input(const char* name) {
    engine::HoldButton* control = engine::UiSystem::FindHoldButton(name);
    return control != nullptr ? control->input() : 0.0f;
}

Bus_UI::TypeOfPanel CurrentPanel() {
    auto* panels = engine::FindObjectOfType<Bus_UI::SwitchPanelScript>();
    return panels != nullptr ? panels->CurrentPanel() : Bus_UI::TypeOfPanel::NONE;
}

// The first unlocked level of the pack not yet completed, if any.
std::optional<int> FirstLevelToPlay(const LevelPack& pack) {
    const auto& levels = pack.LevelsOfThisPack();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] && levels[i]->Unlocked && !levels[i]->Completed) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Whether every passenger of the current leg has sat down; true without a level.
bool AllSeated(const LevelHandler* level) {
    if (level == nullptr) {
        return true;
    }
    return std::all_of(
        level->passengersOfThisLevelPart.begin(), level->passengersOfThisLevelPart.end(),
        [](const auto& passenger) { return !passenger || passenger->alreadySitting; });
}

}  // namespace

Autopilot::Autopilot(const CityLayout& city) : line_(city.DrivingLine(1.0f)) {}

void Autopilot::BeginFrame() {
    BeforeFrame(engine::Time::deltaTime());
}

size_t Autopilot::Closest(glm::vec3 point) const {
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < line_.size(); ++i) {
        glm::vec3 d = line_[i] - point;
        d.y = 0.0f;
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

float Autopilot::AlongLine(glm::vec3 from, glm::vec3 to) const {
    const size_t a = Closest(from);
    const size_t b = Closest(to);
    const size_t n = line_.size();
    const size_t ahead = (b + n - a) % n;  // points are a metre apart
    // A stop a little behind (an overshoot) reads as a negative distance, not a lap.
    return ahead > n / 2 ? -static_cast<float>(n - ahead) : static_cast<float>(ahead);
}

void Autopilot::ReleasePedals() {
    for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake"}) {
        Press(name, false);
    }
}

void Autopilot::BeforeFrame(float step) {
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    if (engine::GameObject* loading = engine::GameObject::Find("LoadingScreenButton")) {
        TapLoadingScreen(*loading);
        return;
    }
    if (scene == 1) {
        ChooseLevel();
        return;
    }
    if (Bus_UI::SwitchPopupScript::CurrentPopup() == Bus_UI::TypeOfPopup::TUTORIAL) {
        Click("TutorialCloseButton");
        return;
    }
    // What is on screen decides, as for a player: the switcher's bookkeeping can lag behind a
    // switch requested from inside another switch (the win panel after the last boarding).
    if (engine::UiSystem::FindButton("NextLevelButton") != nullptr) {
        GoOnFromWinPanel(step);
        return;
    }
    wasOnWinPanel_ = false;
    if (engine::UiSystem::FindButton("CloseDoorsButton") != nullptr) {
        WaitForBoarding(step);
        return;
    }
    boardingTime_ = 0.0f;
    if (engine::UiSystem::FindHoldButton("Gas") != nullptr) {
        Drive(step);
    }
}

void Autopilot::TapLoadingScreen(engine::GameObject& loading) {
    ReleasePedals();
    // Tap only once the screen lets the player in.
    if (engine::Button* tap = loading.GetComponent<engine::Button>();
        tap != nullptr && tap->IsInteractable()) {
        tap->Click();
    }
}

void Autopilot::ChooseLevel() {
    // From the menu: the first level of the pack not yet completed (as a player works through
    // a pack), else the selected one.
    GameManager* manager = GameManager::Instance();
    if (CurrentPanel() != Bus_UI::TypeOfPanel::LEVEL_SELECT) {
        Click("PlayButton");
        return;
    }
    int choice = std::max(0, manager->CurrentLevelIndex());
    if (const LevelPack* pack = manager->CurrentLevelPack()) {
        choice = FirstLevelToPlay(*pack).value_or(choice);
    }
    Click(("LevelButton" + std::to_string(choice)).c_str());
}

void Autopilot::GoOnFromWinPanel(float step) {
    ReleasePedals();
    if (!wasOnWinPanel_) {
        wasOnWinPanel_ = true;
        ++levelsWon_;
        waitAfterTap_ = 1.0f;  // let the result screen show a moment
    }
    waitAfterTap_ -= step;
    if (waitAfterTap_ <= 0.0f) {
        Click("NextLevelButton");
    }
}

void Autopilot::WaitForBoarding(float step) {
    ReleasePedals();
    boardingTime_ += step;
    // Closes early only if someone never sits down.
    if (AllSeated(engine::FindObjectOfType<LevelHandler>()) || boardingTime_ > 30.0f) {
        Click("CloseDoorsButton");
    }
}

void Autopilot::Drive(float step) {
    auto* level = engine::FindObjectOfType<LevelHandler>();
    if (level == nullptr || !level->theCarController || level->currentLevelPart == nullptr ||
        !level->currentLevelPart->TheParkingSpot || line_.empty()) {
        ReleasePedals();
        return;
    }
    CarController* car = level->theCarController.Get();
    const engine::Transform& bus = car->transform();
    const glm::vec3 position = bus.position();
    const glm::vec3 stop = level->currentLevelPart->TheParkingSpot->transform().position();
    const float speed = car->speed / 3.0f;

    // Standing in the bay with the doors button shown: open the doors.
    if (speed < 0.2f && Click("OpenDoorsButton")) {
        ReleasePedals();
        return;
    }

    // Steering: aim at a point a little ahead on the line.
    const size_t here = Closest(position);
    const glm::vec3 target = line_[(here + static_cast<size_t>(kLookAhead)) % line_.size()];
    glm::vec3 forward = bus.forward();
    forward.y = 0.0f;
    glm::vec3 toTarget = target - position;
    toTarget.y = 0.0f;
    const float error = engine::Vectors::SignedAngle(forward, toTarget, glm::vec3(0, 1, 0));
    const float steering = Input("Right") - Input("Left");
    const float wanted = std::clamp(error / 20.0f, -1.0f, 1.0f);
    Press("Right", wanted > steering + 0.05f);
    Press("Left", wanted < steering - 0.05f);

    // Speed: cruise, slow for corners, and stop with the bus's centre on the stop.
    const float remaining = AlongLine(position, stop);
    const glm::vec3 ahead = line_[(here + 20) % line_.size()];
    const float bend = engine::Vectors::Angle(forward, ahead - position);
    float wantedSpeed = bend > 20.0f ? kCornerSpeed : kCruise;
    wantedSpeed =
        std::min(wantedSpeed, std::sqrt(2.0f * kDecel * std::max(0.0f, remaining - 0.5f)));
    if (remaining < 1.0f) {
        wantedSpeed = 0.0f;  // past the mark: stop; the bay is longer than the error
    }
    const bool tooSlow = speed < wantedSpeed - 0.3f;
    const bool tooFast = speed > wantedSpeed + 0.3f;
    Press("Gas", tooSlow && wantedSpeed > 0.0f);
    // Brake hard only while the dashboard's brake needle is well below its limit, lightly
    // otherwise, so the passengers never count a hard brake.
    const float brake = Input("Brake");
    const bool gaugeLow = level->brakeLevel < 0.45f * level->maxBrakeLevel;
    const bool braking = tooFast && speed > 0.2f && (gaugeLow || brake < 0.3f);
    Press("Brake", braking);
    Press("Handbrake", false);
}
