#include "ui/SwitchPanelScript.h"

#include "core/EventSystem.h"
#include "core/events/BackButtonEvent.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "engine/input/Input.h"
#include "engine/net/Application.h"
#include "flow/GameManager.h"
#include "ui/SwitchPopupScript.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void SwitchPanelScript::OnEnable() {
    EventSystem& bus = EventSystem::Instance();
    bus.AddListener(EventDelegate(this, &SwitchPanelScript::SwitchPanelEvent));
    bus.AddListener(EventDelegate(this, &SwitchPanelScript::GoBackEvent));
}

void SwitchPanelScript::OnDisable() {
    EventSystem::Instance().RemoveListeners(this);
}

void SwitchPanelScript::Start() {
    previousPanel = currentPanel;
    GameManager* gameManager = GameManager::Instance();
    if (gameManager->ForcedStartingPanel() != TypeOfPanel::NONE) {
        // A one-off request from the previous scene, such as the level selection after a pack.
        startingPanel = gameManager->ForcedStartingPanel();
        gameManager->SetForcedStartingPanel(TypeOfPanel::NONE);
    }
    SwitchPanel(startingPanel);
    // The authored panel, even when the menu showed its tutorial version instead.
    currentPanel = startingPanel;
}

void SwitchPanelScript::SwitchPanel(TypeOfPanel type) {
    if (allPanels.empty()) {
        return;
    }
    bool changed = false;
    for (const engine::Ref<Panel>& panel : allPanels) {
        if (!panel) {
            continue;
        }
        if (panel->MyType() == type) {
            changed |= panel->Show();
        } else {
            changed |= panel->Hide();
        }
    }
    if (!changed) {
        return;
    }
    EventSystem& bus = EventSystem::Instance();
    bus.Raise(SucceededSwitchPanelEvent(type));
    // Every panel switch closes the pop-up.
    bus.Raise(RequestSwitchPopUpEvent(TypeOfPopup::NONE, false));
    if (type == TypeOfPanel::LEVEL_SELECT &&
        GameManager::Instance()->CurrentLevelPack() == nullptr) {
        bus.Raise(SelectLevelPackEvent(false, 0, false, false));
    }
    // Listeners above still saw the old panel as current.
    previousPanel = currentPanel;
    currentPanel = type;
}

void SwitchPanelScript::Update() {
    // A pop-up on top takes the back key itself (it closes).
    if (engine::Input::GetKeyDown(engine::Key::Escape) &&
        SwitchPopupScript::CurrentPopup() == TypeOfPopup::NONE) {
        GoBack();
    }
}

void SwitchPanelScript::SwitchPanelEvent(RequestSwitchPanelEvent& e) {
    TypeOfPanel target = e.TheTypeOfPanelToChangeTo;
    if (e.Toggle && currentPanel == target) {
        // The same button closes the panel again, back to where the player came from.
        target = previousPanel;
        e.TheTypeOfPanelToChangeTo = target;
    }
    SwitchPanel(target);
}

void SwitchPanelScript::GoBackEvent(BackButtonEvent& e) {
    GoBack();
}

void SwitchPanelScript::GoBack() {
    switch (currentPanel) {
        case TypeOfPanel::LEVEL_SELECT:
        case TypeOfPanel::SHOP:
        case TypeOfPanel::GARAGE:
            SwitchPanel(TypeOfPanel::MAIN_MENU);
            break;
        case TypeOfPanel::GAME_SCREEN_PAUSE:
            // Back from the pause screen resumes, as its resume button does; hiding every panel
            // instead would leave the player paused with nothing to press.
            EventSystem::Instance().Raise(PauseEvent(SetToActivity::Inactive));
            SwitchPanel(TypeOfPanel::GAME_SCREEN_CONTROLS);
            break;
        case TypeOfPanel::MAIN_MENU:
            SwitchPanel(TypeOfPanel::GO_BACK_SCREEN);
            break;
        default:
            break;
    }
}

void SwitchPanelScript::Quit() {
    engine::Application::Quit();
}

}  // namespace Bus_UI
