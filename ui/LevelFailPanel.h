#pragma once

#include "ui/Panel.h"

namespace Bus_UI {

// The screen of a lost level; everything on it is authored.
class LevelFailPanel : public engine::ComponentBase<LevelFailPanel, Panel> {
public:
    LevelFailPanel() { myType = TypeOfPanel::GAME_SCREEN_LOSE; }
};

}  // namespace Bus_UI
