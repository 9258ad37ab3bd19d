#include "ui/SwitchPanelScriptMenu.h"

#include "flow/GameManager.h"

namespace Bus_UI {

void SwitchPanelScriptMenu::SwitchPanel(TypeOfPanel type) {
    if (type == TypeOfPanel::MAIN_MENU && !GameManager::Instance()->HasFinishedTutorial()) {
        type = TypeOfPanel::MAIN_MENU_TUTORIAL;
    }
    SwitchPanelScript::SwitchPanel(type);
}

}  // namespace Bus_UI
