#pragma once

#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Opens the store's listing of the maker's other games; where the store's address cannot be
// opened, the same listing on the web.
class MoreGamesButton : public engine::ComponentBase<MoreGamesButton, OverrideButton> {
public:
    void ButtonClick() override;
};

}  // namespace Bus_UI
