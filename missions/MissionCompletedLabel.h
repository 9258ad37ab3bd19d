#pragma once

#include <deque>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MissionCompletionEvent;

// The banner that slides in with "Mission Completed:" and the mission's name when a mission is
// completed, stays a while and slides back out. Missions completed together (the end of a level
// often completes several) take their turns, so every name is seen.
class MissionCompletedLabel : public engine::ComponentBase<MissionCompletedLabel> {
public:
    engine::Ref<engine::RectTransform> missionCompletedContainer;  // the part that slides
    engine::Ref<engine::Text> missionTitle;
    float transitionTime = 0.5f;      // seconds of each slide
    float timeToStayInScreen = 2.0f;  // seconds shown between the slides
    float startY = 0.0f;              // hidden
    float endY = 0.0f;                // shown

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleMissionComplesionEvent(MissionCompletionEvent& e);

private:
    void SetContainerY(float y);
    // Moves the container from where it is to `y` over transitionTime, replacing any slide that
    // is still under way.
    void SlideTo(float y);
    // Shows the next waiting name, if any.
    void ShowNext();
    engine::Routine ShowThenReturn();

    engine::TweenId slide;
    std::deque<std::string> waiting;  // names not shown yet
    bool showing = false;
};
