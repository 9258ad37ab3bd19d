#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace Bus_UI {

class ChangeMoneyEvent;

// Shows the player's money as a plain whole number, and a new amount the moment it is announced.
class ChangeMoneyLabel : public engine::ComponentBase<ChangeMoneyLabel> {
public:
    engine::Ref<engine::Text> moneyLabel;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleChangeMoneyEvent(ChangeMoneyEvent& e);

private:
    void ShowMoney(int32_t money);
};

}  // namespace Bus_UI
