#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Panel.h"

class Mission;
class MissionCompletionEvent;

namespace Bus_UI {

// The main menu. Each time it is asked to show, its daily-mission box is filled from today's
// daily mission and slides in; without a daily mission the box stays out of sight.
class MainMenuPanel : public engine::ComponentBase<MainMenuPanel, Panel> {
public:
    MainMenuPanel() { myType = TypeOfPanel::MAIN_MENU; }

    // The box that slides in, moved by its anchored position's y.
    engine::Ref<engine::RectTransform> dailyMissionContainer;
    engine::Ref<engine::GameObject> basicDailyMissionScreen;  // the box's short view
    engine::Ref<engine::GameObject> infoDailyMissionScreen;   // the box's detailed view
    float startY = 0.0f;                                      // where the slide begins
    float endY = 0.0f;                                        // where the box comes to rest
    float transitionTime = 0.5f;                              // seconds of the slide
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> missionTitle;
    engine::Ref<engine::Text> missionRewardInGold;
    std::vector<engine::Ref<engine::GameObject>> turnOnObjectsWhenMissionIsCompleted;
    std::vector<engine::Ref<engine::GameObject>> turnOffObjectsWhenMissionIsCompleted;

    bool BasicShown() const { return basicShown; }

    void OnEnable() override;
    void OnDisable() override;

    // Resets the box and slides it in before showing the panel, also when the panel is already
    // visible; returns whether the panel became visible.
    bool Show() override;

    void ChangeScreenAccordingToMission(const Mission& mission);
    void SwitchDailyMissionScreen(bool showBasic);
    void ToggleDailyMissionScreen();
    // Opens the game's store page for a rating.
    void Rate();
    // Asks for a full-screen video advertisement.
    void ShowInst();
    // Kept for the controls that call it; there is no banner to remove.
    void DestroyBanner();

    void HandleMissionComplesionEvent(MissionCompletionEvent& e);

private:
    bool basicShown = false;
    // The slide under way, so a new one does not fight it.
    engine::TweenId slide;
};

}  // namespace Bus_UI
