#include "ui/buttons/ShowAdButton.h"

#include "flow/MainManager.h"

namespace Bus_UI {

void ShowAdButton::ButtonClick() {
    OverrideButton::ButtonClick();
    MainManager::Instance()->ShowAd();
}

}  // namespace Bus_UI
