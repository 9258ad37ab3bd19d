#include "ui/SwitchPopupScript.h"

#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void SwitchPopupScript::Awake() {
    // The value the previous scene left behind.
    previousPopup = currentPopup;
    SwitchPopup(startingPopUp);
    currentPopup = startingPopUp;
}

void SwitchPopupScript::OnEnable() {
    EventSystem::Instance().AddListener(EventDelegate(this, &SwitchPopupScript::SwitchPopupEvent));
}

void SwitchPopupScript::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &SwitchPopupScript::SwitchPopupEvent));
}

void SwitchPopupScript::SwitchPopupEvent(RequestSwitchPopUpEvent& e) {
    TypeOfPopup target = e.TheTypeOfPopupToChangeTo;
    if (e.Toggle && target == currentPopup) {
        target = previousPopup;
        e.TheTypeOfPopupToChangeTo = target;
    }
    SwitchPopup(target);
}

void SwitchPopupScript::SwitchPopup(TypeOfPopup type) {
    if (allPopups.empty()) {
        return;
    }
    bool changed = false;
    for (const engine::Ref<Popup>& popup : allPopups) {
        if (!popup) {
            continue;
        }
        if (popup->MyType() == type) {
            changed |= popup->Show();
        } else {
            changed |= popup->Hide();
        }
    }
    if (!changed) {
        return;
    }
    previousPopup = currentPopup;
    currentPopup = type;
    EventSystem::Instance().Raise(PauseEvent(
        currentPopup == TypeOfPopup::NONE ? SetToActivity::Inactive : SetToActivity::Active));
}

}  // namespace Bus_UI
