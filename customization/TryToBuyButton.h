#pragma once

#include "engine/object/Ref.h"
#include "ui/buttons/OverrideButton.h"

class GaragePanel;

// The garage's buy button: buys what the garage shows, if the gold reaches.
class TryToBuyButton : public engine::ComponentBase<TryToBuyButton, Bus_UI::OverrideButton> {
public:
    engine::Ref<GaragePanel> garage;

    void ButtonClick() override;
};
