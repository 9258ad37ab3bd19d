#pragma once

#include <cstdint>

#include "core/TypeOfPanel.h"
#include "core/TypeOfScene.h"
#include "core/events/EventClass.h"
#include "core/events/SelectIdEvent.h"

// Selects a level; GoToScene and GoToPanel say where the game goes afterwards.
class SelectLevelEvent : public Quorvane::Events::EventClass<SelectLevelEvent, SelectIdEvent> {
public:
    SelectLevelEvent(int32_t index, bool addToCurrentSelectedId, bool stopAtEnd,
                     TypeOfScene goToScene, Bus_UI::TypeOfPanel goToPanel)
        : EventClass(index, addToCurrentSelectedId, stopAtEnd),
          GoToScene(goToScene),
          GoToPanel(goToPanel) {}

    TypeOfScene GoToScene = TypeOfScene::NONE;
    Bus_UI::TypeOfPanel GoToPanel = Bus_UI::TypeOfPanel::NONE;
};
