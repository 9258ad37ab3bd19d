#pragma once

#include "core/SetToActivity.h"
#include "core/TypeOfSettings.h"
#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

namespace Bus_UI {

// Switches a player setting on, off or inverts it.
class SettingsEvent
    : public Quorvane::Events::EventClass<SettingsEvent, Quorvane::Events::UIEvent> {
public:
    SettingsEvent(SetToActivity setSettingsToThisActivity, TypeOfSettings typeOfSettingsToInfluence)
        : SetSettingsToThisActivity(setSettingsToThisActivity),
          TypeOfSettingsToInfluence(typeOfSettingsToInfluence) {}

    SetToActivity SetSettingsToThisActivity = SetToActivity::Active;
    TypeOfSettings TypeOfSettingsToInfluence = TypeOfSettings::NONE;
};

}  // namespace Bus_UI
