#include "ui/SwitchPanelScriptGame.h"

#include "core/EventSystem.h"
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

}  // namespace Bus_UI
