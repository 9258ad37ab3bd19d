#pragma once

#include "ads/rateas.h"
#include "engine/object/Ref.h"
#include "ui/buttons/OverrideButton.h"

// One star of the rating prompt's row.
class RateStarButton : public engine::ComponentBase<RateStarButton, Bus_UI::OverrideButton> {
public:
    engine::Ref<rateas> stars;
    int star = 1;  // 1 to 5

    void ButtonClick() override;
};
