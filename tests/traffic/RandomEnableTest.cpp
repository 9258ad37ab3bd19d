/*
 * Checks that a prop's object stays active only if a single random draw, made when its component
 * starts, is below its chance. The expected draws are recorded from a seed first, and the same
 * seed is then replayed for the props.
 */
#include "traffic/RandomEnable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/random/Random.h"

using Traffic::RandomEnable;

namespace {

class RandomEnableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }
};

TEST_F(RandomEnableTest, KeepsItsObjectExactlyWhenTheDrawIsBelowTheChance) {
    constexpr int kProps = 200;
    constexpr uint32_t kSeed = 11;
    engine::Random::Seed(kSeed);
    std::vector<float> draws;
    for (int i = 0; i < kProps; ++i) {
        draws.push_back(engine::Random::Value());
    }
    for (float chance : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "chance " << chance);
        // Clears away the previous chance's props, which would otherwise still be in the world for
        // this round.
        SetUp();
        std::vector<engine::GameObject*> props;
        for (int i = 0; i < kProps; ++i) {
            engine::GameObject* prop = engine::GameObject::Create("Prop");
            prop->AddComponent<RandomEnable>()->chanceOnEnable = chance;
            props.push_back(prop);
        }
        EXPECT_TRUE(props[0]->activeSelf()) << "nothing is drawn before the first frame";
        // Seeded straight before the step, so that prop 0 gets draws[0] and so on; a draw in
        // between would shift them all.
        engine::Random::Seed(kSeed);
        engine::Engine::Step(1.0f / 60.0f);  // starts run in creation order, one draw each
        int kept = 0;
        for (int i = 0; i < kProps; ++i) {
            EXPECT_EQ(props[i]->activeSelf(), draws[i] < chance) << "prop " << i;
            kept += props[i]->activeSelf() ? 1 : 0;
        }
        if (chance == 0.0f) {
            EXPECT_EQ(kept, 0) << "a chance of 0 never keeps one";
        }
        // Draws stay below 1, so a chance of 2 acts just like 1.
        if (chance >= 1.0f) {
            EXPECT_EQ(kept, kProps);
        }
    }
}

TEST_F(RandomEnableTest, DrawsOnlyOnceSoAPropBroughtBackStays) {
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    prop->AddComponent<RandomEnable>()->chanceOnEnable = 0.0f;
    engine::Engine::Step(1.0f / 60.0f);
    ASSERT_FALSE(prop->activeSelf());
    prop->SetActive(true);
    // With a chance of 0 a second draw would be sure to switch the prop off again, so staying
    // active proves there was none.
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(prop->activeSelf());
}

}  // namespace
