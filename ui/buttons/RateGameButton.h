#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// The rating prompt's "rate now": never ask again, close the prompt and open the store page.
class RateGameButton : public engine::ComponentBase<RateGameButton, OverrideButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
