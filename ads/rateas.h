#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The rating prompt's row of five stars: choosing a star lights it and those before it.
class rateas : public engine::ComponentBase<rateas> {
public:
    engine::Ref<engine::GameObject> star1;
    engine::Ref<engine::GameObject> star2;
    engine::Ref<engine::GameObject> star3;
    engine::Ref<engine::GameObject> star4;
    engine::Ref<engine::GameObject> star5;

    void ratestar();
    // Star 1 alone turns on and off again.
    void ratestar1();
    void ratestar2() { Light(2); }
    void ratestar3() { Light(3); }
    void ratestar4() { Light(4); }
    void ratestar5() { Light(5); }
    // The star with this number (1 to 5) chosen; other numbers do nothing.
    void Choose(int star);

    // Stars lit, 0 to 5.
    int Lit() const;

private:
    void Light(int count);
    engine::GameObject* Star(int index) const;
};
