#include "missions/MissionCompletedLabel.h"

#include "core/EventSystem.h"
#include "core/events/MissionCompletionEvent.h"
#include "engine/object/GameObject.h"
#include "missions/Mission.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

// Our user interface has one coordinate system, the rectangles' anchored positions, so both the
// hidden and the shown height are anchored y values.

void MissionCompletedLabel::Start() {
    SetContainerY(startY);
}

void MissionCompletedLabel::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &MissionCompletedLabel::HandleMissionComplesionEvent));
}

void MissionCompletedLabel::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &MissionCompletedLabel::HandleMissionComplesionEvent));
}

void MissionCompletedLabel::HandleMissionComplesionEvent(MissionCompletionEvent& e) {
    if (e.TheMission == nullptr || e.TheMission->CompletedState != Mission::Completion::Completed) {
        return;
    }
    waiting.push_back(e.TheMission->NameOfMission);
    if (!showing) {
        ShowNext();
    }
}

void MissionCompletedLabel::ShowNext() {
    if (waiting.empty()) {
        showing = false;
        return;
    }
    showing = true;
    if (engine::Text* title = missionTitle.Get()) {
        title->text = "Mission Completed:\n" + waiting.front();
    }
    waiting.pop_front();
    SetContainerY(startY);
    SlideTo(endY);
    StartRoutine(ShowThenReturn());
}

void MissionCompletedLabel::SetContainerY(float y) {
    if (engine::RectTransform* container = missionCompletedContainer.Get()) {
        container->anchoredPosition.y = y;
    }
}

void MissionCompletedLabel::SlideTo(float y) {
    engine::RectTransform* container = missionCompletedContainer.Get();
    if (container == nullptr) {
        return;
    }
    // Two slides at once would fight over the container; the newest one decides.
    engine::Tweens::Cancel(slide);
    engine::Ref<engine::RectTransform> target = container;
    slide = engine::Tweens::Value(
        container->anchoredPosition.y, y, transitionTime,
        [target](float value) {
            if (engine::RectTransform* moving = target.Get()) {
                moving->anchoredPosition.y = value;
            }
        },
        engine::Ease::Linear, 0.0f, gameObject().Id());
}

engine::Routine MissionCompletedLabel::ShowThenReturn() {
    co_await engine::WaitForSeconds{transitionTime + timeToStayInScreen};
    SlideTo(startY);
    co_await engine::WaitForSeconds{transitionTime};
    ShowNext();
}
