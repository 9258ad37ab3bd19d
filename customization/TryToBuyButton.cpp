#include "customization/TryToBuyButton.h"

#include "customization/GaragePanel.h"

void TryToBuyButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (garage) {
        garage->TryToBuy();
    }
}
