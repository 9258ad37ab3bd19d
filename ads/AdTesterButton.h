#pragma once

#include "ads/AdTesterPanel.h"
#include "engine/object/Ref.h"
#include "ui/buttons/OverrideButton.h"

// One button of the advertising test panel: chooses its source and asks for an advertisement,
// or, with no source (0), only asks.
class AdTesterButton : public engine::ComponentBase<AdTesterButton, Bus_UI::OverrideButton> {
public:
    engine::Ref<AdTesterPanel> tester;
    int priority = 0;

    void ButtonClick() override;
};
