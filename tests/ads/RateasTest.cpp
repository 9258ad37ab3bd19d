/*
 * Drives a row of five stars through a sequence of ratings and checks after each that exactly the
 * stars up to the chosen one are active. The steps share one row, so their order matters.
 */
#include "ads/rateas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/object/Objects.h"

TEST(RateasTest, StarsLightUpToTheChosenOneAndTheFirstToggles) {
    engine::Engine::Shutdown();
    auto* row = engine::GameObject::Create("Stars")->AddComponent<rateas>();
    // Pointers to the five fields let the loops address them by index; star i is lit when i < lit,
    // so 2 lights the first two.
    engine::Ref<engine::GameObject>* stars[] = {&row->star1, &row->star2, &row->star3, &row->star4,
                                                &row->star5};
    for (int i = 0; i < 5; ++i) {
        *stars[i] = engine::GameObject::Create("Star" + std::to_string(i + 1));
    }
    const struct {
        void (rateas::*choose)();
        int lit;
    } steps[] = {{&rateas::ratestar4, 4}, {&rateas::ratestar2, 2}, {&rateas::ratestar5, 5},
                 {&rateas::ratestar1, 0},  // star 1 was on: it goes off, the others too
                 {&rateas::ratestar1, 1}, {&rateas::ratestar3, 3}, {&rateas::ratestar, 0}};
    for (const auto& s : steps) {
        (row->*s.choose)();
        EXPECT_EQ(row->Lit(), s.lit);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ((*stars[i])->activeSelf(), i < s.lit) << "star " << i + 1;
        }
    }
    engine::Engine::Shutdown();
}
