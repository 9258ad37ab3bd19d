/*
 * Switches five star objects on and off to show a rating. Choose sends star 1 to a toggle and
 * stars 2 to 5 to Light, and Star turns a number into its object, giving null outside 1 to 5.
 */
#include "ads/rateas.h"

engine::GameObject* rateas::Star(int index) const {
    const engine::Ref<engine::GameObject>* stars[] = {&star1, &star2, &star3, &star4, &star5};
    return index >= 1 && index <= 5 ? stars[index - 1]->Get() : nullptr;
}

void rateas::Light(int count) {
    for (int i = 1; i <= 5; ++i) {
        if (engine::GameObject* star = Star(i)) {
            star->SetActive(i <= count);
        }
    }
}

void rateas::ratestar() {
    Light(0);
}

void rateas::ratestar1() {
    if (engine::GameObject* star = Star(1)) {
        // With three stars lit, this turns star 1 off and the loop turns off the rest, leaving
        // none lit.
        star->SetActive(!star->activeSelf());
    }
    for (int i = 2; i <= 5; ++i) {
        if (engine::GameObject* star = Star(i)) {
            star->SetActive(false);
        }
    }
}

void rateas::Choose(int star) {
    if (star == 1) {
        ratestar1();
    } else if (star >= 2 && star <= 5) {
        Light(star);
    }
}

int rateas::Lit() const {
    int lit = 0;
    for (int i = 1; i <= 5; ++i) {
        if (const engine::GameObject* star = Star(i); star != nullptr && star->activeSelf()) {
            ++lit;
        }
    }
    return lit;
}
