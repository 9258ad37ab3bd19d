#include "traffic/TrainTrafficLight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightFixture.h"

using namespace engine;
using Traffic::TrafficLightGroup;
using Traffic::TrafficLightHandler;
using Traffic::TrainTrafficLight;

namespace {

constexpr float kFrame = 0.125f;  // four frames to the default blink interval, exactly

// A crossing light with `groups` lamp groups of one lamp each, in its own group under a handler
// that updates it every frame.
class CrossingLightTest : public LightTest {
protected:
    void Make(int groups, float interval = 0.5f) {
        GameObject* object = GameObject::Create("Crossing light");
        object->SetActive(false);
        light = object->AddComponent<TrainTrafficLight>();
        light->timeTillNextLightGoesOn = interval;
        for (int i = 0; i < groups; ++i) {
            GameObject* lamp = GameObject::Create("Lamp " + std::to_string(i));
            lamp->transform().SetParent(&object->transform(), false);
            light->lightGroups.push_back({{lamp->AddComponent<MeshRenderer>()}});
        }
        object->SetActive(true);
        group = Group("Crossing", {light});
        handler = Handler({group});
    }
    static void Step() { Engine::Step(kFrame); }
    void Red() const { handler->ForceLightsNotPassable(group); }
    void Green() const { handler->ForceLightsPassable(group); }

    // The index of the one lit lamp group, -1 when all are dark, -2 when several are lit.
    int Lit() const {
        int lit = -1;
        for (size_t i = 0; i < light->lightGroups.size(); ++i) {
            if (light->lightGroups[i].lights.front()->enabled()) {
                lit = lit == -1 ? static_cast<int>(i) : -2;
            }
        }
        return lit;
    }

    TrainTrafficLight* light = nullptr;
    TrafficLightGroup* group = nullptr;
    TrafficLightHandler* handler = nullptr;
};

TEST_F(CrossingLightTest, IsDarkWhilePassable) {
    Make(2);
    ASSERT_TRUE(light->passable);
    EXPECT_EQ(Lit(), -1);
    EXPECT_EQ(light->lightLength, 2);
}

// The lit group moves on once an interval, to the last group or back to the first: two groups
// alternate, with more only the first and the last take turns.
TEST_F(CrossingLightTest, RedLampsTakeTurnsOnceAnInterval) {
    struct Case {
        int groups;
        std::vector<int> litPerInterval;  // at the start of each interval
    };
    for (const Case& c : {Case{1, {0, 0, 0}}, Case{2, {0, 1, 0, 1}}, Case{3, {0, 2, 0, 2}}}) {
        SCOPED_TRACE(c.groups);
        Engine::Shutdown();
        Make(c.groups);
        Red();
        for (size_t interval = 0; interval < c.litPerInterval.size(); ++interval) {
            for (int frame = 0; frame < 4; ++frame) {
                SCOPED_TRACE(interval * 4 + static_cast<size_t>(frame));
                EXPECT_EQ(Lit(), c.litPerInterval[interval]);
                Step();
            }
        }
    }
}

TEST_F(CrossingLightTest, TurningGreenDarkensAllAndTheNextRedStartsAfreshWithTheFirstGroup) {
    Make(2);
    Red();
    for (int i = 0; i < 6; ++i) {  // past one blink, half-way into the next interval
        Step();
    }
    ASSERT_EQ(Lit(), 1);
    Green();
    EXPECT_EQ(Lit(), -1);
    Step();
    Red();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Lit(), 0);  // a full interval, not the half left over
        Step();
    }
    EXPECT_EQ(Lit(), 1);
}

TEST_F(CrossingLightTest, AnIntervalOfZeroOrLessKeepsTheFirstGroupLitWhileRed) {
    for (float interval : {0.0f, -1.0f}) {
        SCOPED_TRACE(interval);
        Engine::Shutdown();
        Make(2, interval);
        Red();
        for (int i = 0; i < 12; ++i) {
            Step();
            EXPECT_EQ(Lit(), 0);
        }
    }
}

TEST_F(CrossingLightTest, ALightWithoutLampGroupsShowsNothingAndStillTurnsRed) {
    Make(0);
    Red();
    for (int i = 0; i < 12; ++i) {
        Step();
    }
    EXPECT_FALSE(light->passable);
    EXPECT_TRUE(light->lightsOn.empty());
    EXPECT_EQ(light->currentOn, 0);
}

}  // namespace
