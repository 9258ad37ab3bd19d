/*
 * Passes a clicked star's number on to the row it belongs to.
 */
#include "ads/RateStarButton.h"

void RateStarButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (!stars) {
        return;
    }
    stars->Choose(star);
}
