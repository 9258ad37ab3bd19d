#include "ui/MainMenuPanel.h"

#include <string>

#include "ads/VideoAdHandler.h"
#include "core/Constants.h"
#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/net/Application.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void MainMenuPanel::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &MainMenuPanel::HandleMissionComplesionEvent));
}

void MainMenuPanel::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &MainMenuPanel::HandleMissionComplesionEvent));
}

bool MainMenuPanel::Show() {
    engine::RectTransform* box = dailyMissionContainer.Get();
    if (box != nullptr) {
        engine::Tweens::Cancel(slide);
        slide = {};
        box->anchoredPosition.y = startY;
    }
    MissionManager* missions = MissionManager::Instance();
    Mission* mission = missions->CurrentDailyMission();
    if (mission == nullptr) {
        missions->CheckForDailyMissions();
        mission = missions->CurrentDailyMission();
    }
    if (mission != nullptr) {
        ChangeScreenAccordingToMission(*mission);
        SwitchDailyMissionScreen(true);
        if (box != nullptr) {
            engine::Ref<engine::RectTransform> target(box);
            slide = engine::Tweens::Value(
                startY, endY, transitionTime,
                [target](float y) {
                    if (target) {
                        target->anchoredPosition.y = y;
                    }
                },
                engine::Ease::Default, 0.0f, gameObject().Id());
        }
    }
    return Panel::Show();
}

void MainMenuPanel::ChangeScreenAccordingToMission(const Mission& mission) {
    if (infoText) {
        infoText->text = mission.MissionDescription;
    }
    if (missionTitle) {
        missionTitle->text = mission.NameOfMission;
    }
    if (missionRewardInGold) {
        missionRewardInGold->text = std::to_string(mission.MissionRewardInGold());
    }
    const bool completed = mission.CompletedState == Mission::Completion::Completed;
    for (const auto& object : turnOnObjectsWhenMissionIsCompleted) {
        UtilityFunctions::ChangeActiveState(object.Get(), completed);
    }
    for (const auto& object : turnOffObjectsWhenMissionIsCompleted) {
        UtilityFunctions::ChangeActiveState(object.Get(), !completed);
    }
}

void MainMenuPanel::SwitchDailyMissionScreen(bool showBasic) {
    UtilityFunctions::ChangeActiveState(basicDailyMissionScreen.Get(), showBasic);
    UtilityFunctions::ChangeActiveState(infoDailyMissionScreen.Get(), !showBasic);
    basicShown = showBasic;
}

void MainMenuPanel::ToggleDailyMissionScreen() {
    SwitchDailyMissionScreen(!basicShown);
}

void MainMenuPanel::Rate() {
    engine::Application::OpenURL(Constants::ASK_FOR_RATINGS_URL);
}

void MainMenuPanel::ShowInst() {
    VideoAdHandler::Instance()->ShowInst();
}

void MainMenuPanel::DestroyBanner() {}

void MainMenuPanel::HandleMissionComplesionEvent(MissionCompletionEvent& e) {
    Mission* mission = e.TheMission;
    if (mission == nullptr || mission->CompletedState != Mission::Completion::Completed) {
        return;
    }
    if (mission == MissionManager::Instance()->CurrentDailyMission()) {
        ChangeScreenAccordingToMission(*mission);
    }
}

}  // namespace Bus_UI
