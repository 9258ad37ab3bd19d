#include "traffic/TrafficLight.h"

#include <gtest/gtest.h>

#include <vector>

#include "LightFixture.h"

using namespace engine;
using Traffic::RoadTrafficLight;
using Traffic::TrafficLightGroup;

// Every pass through the light's volume, judged when the mover leaves it: only the bus, only
// while red, only on the far side, and only when it came in on red and saw no green since (the
// lights have no amber: turning red over a bus already inside is no fault of its driver).
TEST_F(LightTest, TheBusRunsARedLightOnlyWhenItLeavesOnTheFarSide) {
    struct Case {
        const char* name;
        const char* tag;
        bool redAtStart;
        std::vector<bool> redInside;  // the light's changes while the mover stands inside
        float leaveToX;               // -5: the far side, +5: backing out
        int expected;
        float startX = 5.0f;  // +5: coming in from the approach
    };
    const Case cases[] = {
        {"through a red light", "Player", true, {}, -5.0f, 1},
        {"backing out of a red light", "Player", true, {}, 5.0f, 0},
        {"through a green light", "Player", false, {}, -5.0f, 0},
        {"red while the bus is inside", "Player", false, {true}, -5.0f, 0},
        {"green while the bus is inside", "Player", true, {false}, -5.0f, 0},
        {"green and red again while the bus waits inside", "Player", true, {false, true}, -5.0f, 0},
        {"a car through a red light", "Untagged", true, {}, -5.0f, 0},
        {"back in from the far side and out there again", "Player", true, {}, -5.0f, 0, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        RedLightCounter red;
        RoadTrafficLight* light = Light("Light", {0, 0, 0});
        light->SwitchPassable(!c.redAtStart);
        GameObject* mover = Mover("Mover", c.tag, {c.startX, 0, 0});
        Drive(mover, {0, 0, 0});
        EXPECT_EQ(light->playersEntered, c.tag == std::string("Player") ? 1 : 0);
        for (bool turnsRed : c.redInside) {
            light->SwitchPassable(!turnsRed);
        }
        Drive(mover, {c.leaveToX, 0, 0});
        EXPECT_EQ(red.count, c.expected);
        EXPECT_EQ(light->playersEntered, 0);
    }
}

TEST_F(LightTest, EverySeparatePassThroughARedLightIsJudgedOnce) {
    RedLightCounter red;
    RoadTrafficLight* light = Light("Light", {0, 0, 0});
    light->SwitchPassable(false);
    GameObject* bus = Mover("Bus", "Player", {5, 0, 0});
    Drive(bus, {-5, 0, 0});
    EXPECT_EQ(red.count, 1);
    EXPECT_TRUE(light->playerPenaltilizied);
    Frames(20);  // waiting on the far side changes nothing
    EXPECT_EQ(red.count, 1);

    // Back in from the far side and out on the near one: a pass, but no offence.
    Drive(bus, {5, 0, 0});
    EXPECT_EQ(red.count, 1);
    // Through again: judged again.
    Drive(bus, {-5, 0, 0});
    EXPECT_EQ(red.count, 2);
}

TEST_F(LightTest, TheLampsShowTheStateAndMissingOnesAreSkipped) {
    RoadTrafficLight* light = Light("Light", {0, 0, 0});
    EXPECT_TRUE(Lit(*light, true));
    EXPECT_FALSE(Lit(*light, false));

    GameObject* gone = GameObject::Create("Gone lamp");
    light->greenLights.emplace_back(gone->AddComponent<MeshRenderer>());
    DestroyImmediate(gone);
    light->redLights.emplace_back();
    light->SwitchPassable(false);
    EXPECT_FALSE(Lit(*light, true));
    EXPECT_TRUE(Lit(*light, false));
    light->SwitchPassable(true);
    EXPECT_TRUE(Lit(*light, true));
    EXPECT_FALSE(Lit(*light, false));
}

TEST_F(LightTest, ALightIsGreenOnlyWhileEveryGroupItBelongsToIsGreen) {
    struct Case {
        std::vector<bool> groupsGreen;
        bool green;
    };
    const Case cases[] = {
        {{}, true}, {{true}, true}, {{false}, false}, {{true, false}, false}, {{true, true}, true},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        RoadTrafficLight* light = Light("Light", {0, 0, 0});
        light->SwitchPassable(!c.green);  // start from the other state
        for (bool green : c.groupsGreen) {
            TrafficLightGroup* group = Group("Group", {light});
            group->Passable = green;
            light->AssignToGroup(group);
            light->AssignToGroup(group);  // listed once
        }
        EXPECT_EQ(light->TheGroupsIBelongTo().size(), c.groupsGreen.size());
        EXPECT_EQ(light->CheckIfTurnedOn(), c.green);
        EXPECT_EQ(light->Passable(), c.green);
        EXPECT_EQ(Lit(*light, true), c.green);
    }
    // A group that no longer exists holds nothing red.
    RoadTrafficLight* light = Light("Light", {0, 0, 0});
    TrafficLightGroup* gone = Group("Gone", {light});
    gone->Passable = false;
    light->AssignToGroup(gone);
    DestroyImmediate(&gone->gameObject());
    EXPECT_TRUE(light->CheckIfTurnedOn());
}
