#include "ui/SwitchPopupScript.h"

#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "engine/input/GameController.h"
#include "engine/input/Input.h"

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

Popup* SwitchPopupScript::ShownPopup() const {
    if (currentPopup == TypeOfPopup::NONE) {
        return nullptr;
    }
    for (const engine::Ref<Popup>& popup : allPopups) {
        if (popup && popup->MyType() == currentPopup && popup->IsVisable()) {
            return popup.Get();
        }
    }
    return nullptr;
}

void SwitchPopupScript::Update() {
    using engine::ControllerButton;
    using engine::Input;
    using engine::Key;
    Popup* shown = ShownPopup();
    if (shown == nullptr) {
        return;
    }
    const bool back =
        Input::GetKeyDown(Key::Escape) || Input::GetControllerButtonDown(ControllerButton::B);
    const bool confirm =
        Input::GetKeyDown(Key::Enter) || Input::GetControllerButtonDown(ControllerButton::A);
    if (!back && !confirm) {
        return;
    }
    // The press belongs to the pop-up: neither the back key's panel rules nor the shortcuts of
    // the screen under it see it.
    Input::UseKeyDown(Key::Escape);
    Input::UseKeyDown(Key::Enter);
    Input::UseControllerButtonDown(ControllerButton::B);
    Input::UseControllerButtonDown(ControllerButton::A);
    engine::Button* button = shown->closeButton.Get();
    if (confirm && !back && shown->primaryButton) {
        button = shown->primaryButton.Get();
    }
    if (button != nullptr && button->IsInteractable()) {
        button->Click();
    } else {
        EventSystem::Instance().Raise(RequestSwitchPopUpEvent(TypeOfPopup::NONE, false));
    }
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
