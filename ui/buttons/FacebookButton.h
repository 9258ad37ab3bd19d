#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// The link to the maker's social page. Once the player has followed it, the button is gone for
// good.
class FacebookButton : public engine::ComponentBase<FacebookButton, OverrideButton> {
public:
    void Start() override;
    void ButtonClick() override;
};

}  // namespace Bus_UI
