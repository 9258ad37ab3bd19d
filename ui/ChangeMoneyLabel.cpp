#include "ui/ChangeMoneyLabel.h"

#include <string>

#include "core/EventSystem.h"
#include "core/events/ChangeMoneyEvent.h"
#include "flow/SaveScore.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace Bus_UI {

void ChangeMoneyLabel::OnEnable() {
    EventSystem::Instance().AddListener(
        EventDelegate(this, &ChangeMoneyLabel::HandleChangeMoneyEvent));
    ShowMoney(SaveScore::Instance()->Money());
}

void ChangeMoneyLabel::OnDisable() {
    EventSystem::Instance().RemoveListener(
        EventDelegate(this, &ChangeMoneyLabel::HandleChangeMoneyEvent));
}

void ChangeMoneyLabel::Update() {
    ShowMoney(SaveScore::Instance()->Money());
}

void ChangeMoneyLabel::HandleChangeMoneyEvent(ChangeMoneyEvent& e) {
    ShowMoney(e.NewMoney);
}

void ChangeMoneyLabel::ShowMoney(int32_t money) {
    if (moneyLabel) {
        moneyLabel->text = std::to_string(money);
    }
}

}  // namespace Bus_UI
