#include "ui/SwitchPanelScriptGame.h"

#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "flow/GameManager.h"

namespace Bus_UI {

void SwitchPanelScriptGame::Start() {
    SwitchPanelScript::Start();
    if (!GameManager::Instance()->HasFinishedTutorial()) {
        Quorvane::Events::EventSystem::Instance().Raise(
            RequestSwitchPopUpEvent(TypeOfPopup::TUTORIAL, false));
    }
}

void SwitchPanelScriptGame::SwitchPanel(TypeOfPanel type) {
    const TypeOfPanel before = CurrentPanel();
    SwitchPanelScript::SwitchPanel(type);
    if (type == TypeOfPanel::GAME_SCREEN_PAUSE && before != type && CurrentPanel() == type) {
        Quorvane::Events::EventSystem::Instance().Raise(PauseEvent(SetToActivity::Active));
    }
}

}  // namespace Bus_UI
