#pragma once

#include "core/TypeOfScene.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Asks the game manager for another scene.
class ChangeSceneButton : public engine::ComponentBase<ChangeSceneButton, OverrideButton> {
public:
    TypeOfScene theSceneToGoTo = TypeOfScene::NONE;

    void ButtonClick() override;
};

}  // namespace Bus_UI
