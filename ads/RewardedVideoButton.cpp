/*
 * Asks the panel for the rewarded video, or VideoAdHandler directly without a panel.
 */
#include "ads/RewardedVideoButton.h"

#include "ads/VideoAdHandler.h"

void RewardedVideoButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (panel) {
        panel->addmoney();
    } else {
        VideoAdHandler::Instance()->Coin();
    }
}
