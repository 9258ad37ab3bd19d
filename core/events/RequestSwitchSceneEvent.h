#pragma once

#include "core/TypeOfScene.h"
#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

namespace Bus_UI {

// Asks the game manager to load another scene.
class RequestSwitchSceneEvent
    : public Quorvane::Events::EventClass<RequestSwitchSceneEvent, Quorvane::Events::BaseEvent> {
public:
    explicit RequestSwitchSceneEvent(TypeOfScene theTypeOfScene) : theTypeOfScene(theTypeOfScene) {}

    TypeOfScene theTypeOfScene = TypeOfScene::NONE;
};

}  // namespace Bus_UI
