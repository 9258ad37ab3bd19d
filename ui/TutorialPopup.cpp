#include "ui/TutorialPopup.h"

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectTutorialEvent.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void TutorialPopup::Start() {
    PressPageButtonOnEnter();
}

void TutorialPopup::PressPageButtonOnEnter() {
    if (tutorialIndex < 0 || tutorialIndex >= static_cast<int32_t>(tutorialPopups.size())) {
        return;
    }
    if (const engine::GameObject* page = tutorialPopups[static_cast<size_t>(tutorialIndex)].Get()) {
        primaryButton = page->GetComponentInChildren<engine::Button>(true);
    }
}

void TutorialPopup::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &TutorialPopup::HandleSelectTutorialEvent));
}

void TutorialPopup::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &TutorialPopup::HandleSelectTutorialEvent));
}

void TutorialPopup::HandleSelectTutorialEvent(SelectTutorialEvent& e) {
    SwitchTutorialPopup(UtilityFunctions::CalculateSelectedId(
        e.index, e.stopAtEnd, 0, static_cast<int32_t>(tutorialPopups.size()),
        e.addToCurrentSelectedId, tutorialIndex));
}

void TutorialPopup::SwitchTutorialPopup(int32_t index) {
    const int32_t old = tutorialIndex;
    tutorialIndex = index;
    previousIndex = old;
    const auto page = [this](int32_t i) -> engine::GameObject* {
        return i >= 0 && i < static_cast<int32_t>(tutorialPopups.size())
                   ? tutorialPopups[static_cast<size_t>(i)].Get()
                   : nullptr;
    };
    if (old < index) {
        if (engine::GameObject* shown = page(old)) {
            shown->SetActive(false);
        }
        if (engine::GameObject* next = page(index)) {
            next->SetActive(true);
        }
        PressPageButtonOnEnter();
        return;
    }
    EventSystem::Instance().Raise(RequestSwitchPopUpEvent(TypeOfPopup::TUTORIAL, true));
}

}  // namespace Bus_UI
