#pragma once

#include "core/TypeOfPanel.h"
#include "core/TypeOfScene.h"
#include "ui/buttons/SelectIdButton.h"

namespace Bus_UI {

// Selects a level, then goes on to the authored scene and panel.
class SelectLevelButton : public engine::ComponentBase<SelectLevelButton, SelectIdButton> {
public:
    TypeOfScene goToSceneAfterSelect = TypeOfScene::NONE;
    TypeOfPanel goToPanelAfterSelect = TypeOfPanel::NONE;

    void ButtonClick() override;
};

}  // namespace Bus_UI
