#include "ads/RateStarButton.h"

void RateStarButton::ButtonClick() {
    OverrideButton::ButtonClick();
    if (!stars) {
        return;
    }
    switch (star) {
        case 1:
            stars->ratestar1();
            break;
        case 2:
            stars->ratestar2();
            break;
        case 3:
            stars->ratestar3();
            break;
        case 4:
            stars->ratestar4();
            break;
        case 5:
            stars->ratestar5();
            break;
        default:
            break;
    }
}
