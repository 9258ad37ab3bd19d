#pragma once

#include "core/TypeOfScene.h"
#include "core/events/BaseEvent.h"
#include "core/events/EventClass.h"

namespace Bus_UI {

// A scene switch has finished.
class SucceedSwitchSceneEvent
    : public Quorvane::Events::EventClass<SucceedSwitchSceneEvent, Quorvane::Events::BaseEvent> {
public:
    explicit SucceedSwitchSceneEvent(TypeOfScene theTypeOfScene) : theTypeOfScene(theTypeOfScene) {}

    TypeOfScene theTypeOfScene = TypeOfScene::NONE;
};

}  // namespace Bus_UI
