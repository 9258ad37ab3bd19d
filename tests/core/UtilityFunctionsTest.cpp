#include "core/UtilityFunctions.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/Engine.h"
#include "engine/object/Objects.h"

using namespace engine;

TEST(UtilityFunctions, CalculateSelectedIdTable) {
    struct Case {
        int newIndex;
        bool stopAtEnd;
        int max;
        bool add;
        int current;
        int expected;
    };
    const Case cases[] = {
        {1, false, 5, true, 4, 0},     // next, wrapping past the end
        {-1, false, 5, true, 0, 4},    // previous, wrapping before the start
        {1, true, 5, true, 4, 4},      // next, stopping at the end
        {-3, true, 5, false, 2, 0},    // absolute below the range, clamped
        {12, false, 5, false, 0, 2},   // absolute beyond the range, wrapped
        {5, false, 5, false, 0, 0},    // exactly max wraps to 0
        {-10, false, 5, false, 0, 0},  // negative multiple of max
        {-11, false, 5, false, 0, 4},    {3, false, 0, true, 4, 7},  // no items: the raw sum
        {-3, true, 0, false, 0, -3},     {INT_MAX, false, 7, false, 0, INT_MAX % 7},
        {INT_MAX, false, 5, true, 1, 2},  // the sum wraps like 32-bit arithmetic: INT_MIN
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilityFunctions::CalculateSelectedId(c.newIndex, c.stopAtEnd, 0, c.max, c.add,
                                                        c.current),
                  c.expected)
            << "index " << c.newIndex << " max " << c.max << " current " << c.current;
    }
}

TEST(UtilityFunctions, RoughlyEqualRotationAcrossTheSeam) {
    struct Case {
        float f1, f2, margin;
        bool expected;
    };
    const Case cases[] = {
        {355, 2, 10, true},   {3, 356, 10, true},  {180, 200, 10, false}, {180, 190, 10, true},
        {350, 10, 10, false}, {350, 0, 10, false}, {10, 350, 10, false},  {5, 359.5f, 10, true},
        {0, 360, 10, true},   {359, 8, 10, true},  {359, 10, 10, false},  {1, -5, 10, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilityFunctions::RoughlyEqualRotation(c.f1, c.f2, c.margin), c.expected)
            << c.f1 << " vs " << c.f2;
    }
    EXPECT_TRUE(
        UtilityFunctions::RoughlyEqualRotations({0, 355, 90}, {180, 2, 0}, 10, false, true, false));
    EXPECT_FALSE(
        UtilityFunctions::RoughlyEqualRotations({0, 355, 90}, {180, 2, 0}, 10, true, true, false));
}

TEST(UtilityFunctions, SetActivityToBool) {
    bool flag = false;
    UtilityFunctions::SetActivityToBool(Bus_UI::SetToActivity::Active, flag);
    EXPECT_TRUE(flag);
    UtilityFunctions::SetActivityToBool(Bus_UI::SetToActivity::Inactive, flag);
    EXPECT_FALSE(flag);
    UtilityFunctions::SetActivityToBool(Bus_UI::SetToActivity::Toggle, flag);
    UtilityFunctions::SetActivityToBool(Bus_UI::SetToActivity::Toggle, flag);
    EXPECT_FALSE(flag);
    UtilityFunctions::SetActivityToBool(static_cast<Bus_UI::SetToActivity>(7), flag);
    EXPECT_FALSE(flag);
}

namespace {
class Marker : public ComponentBase<Marker> {};
}  // namespace

TEST(UtilityFunctions, SafeComponentLookups) {
    Engine::Shutdown();
    GameObject* object = GameObject::Create("holder");
    LogCapture log;
    EXPECT_EQ(UtilityFunctions::GetSafeComponent<Marker>(object), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Expected to find component of type Marker but found none");
    EXPECT_EQ(log.Entries()[0].context, object->Id());

    Marker* added = UtilityFunctions::ForceSaveComponent<Marker>(object);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // the missing component is still reported
    EXPECT_EQ(UtilityFunctions::ForceSaveComponent<Marker>(object), added);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    Engine::Shutdown();
}

TEST(UtilityFunctions, ChangeActiveStateAndIsInGame) {
    Engine::Shutdown();
    UtilityFunctions::ChangeActiveState(nullptr, true);  // nothing happens
    GameObject* object = GameObject::Create("x");
    UtilityFunctions::ChangeActiveState(object, false);
    EXPECT_FALSE(object->activeSelf());

    SceneManager::SetBuildList({{"init", nullptr}, {"menu", nullptr}, {"game", nullptr}});
    SceneManager::LoadScene(1);
    Engine::Step(0.01f);
    EXPECT_FALSE(UtilityFunctions::IsInGame());
    SceneManager::LoadScene(2);
    Engine::Step(0.01f);
    EXPECT_TRUE(UtilityFunctions::IsInGame());
    Engine::Shutdown();
}
