#pragma once

#include "engine/object/Ref.h"
#include "ui/Panel.h"
#include "ui/buttons/OverrideButton.h"

// Asks for the rewarded video that pays gold, through the panel it sits on.
class RewardedVideoButton
    : public engine::ComponentBase<RewardedVideoButton, Bus_UI::OverrideButton> {
public:
    engine::Ref<Bus_UI::Panel> panel;

    void ButtonClick() override;
};
