/*
 * Passes a press on to the panel, once the base class has handled it.
 */
#include "ads/AdTesterButton.h"

void AdTesterButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (!tester) {
        return;
    }
    if (priority == 0) {
        tester->LoadOnly();
    } else {
        tester->Choose(priority);
    }
}
