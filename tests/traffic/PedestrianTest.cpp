/*
 * Checks how a pedestrian picks its behaviour from the distance to the bus, and how that behaviour
 * sets its speed, its panic timer and the clip it plays. Some tests call the deciding methods
 * directly to look at a single choice; others run whole frames, so that choice, movement and timer
 * work together. The table-driven tests rebuild the world for each case, because a pedestrian
 * carries its behaviour and speed over from one choice to the next.
 */
#include "traffic/Pedestrian.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "TrafficFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"

using namespace Traffic;
using engine::GameObject;

namespace {

constexpr float kFrame = 0.05f;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    return std::make_shared<engine::AnimationClip>(name, 1.0f);
}

// A pedestrian at the origin walking along +x at 1 unit a second, with an animation player and
// one clip for every behaviour; the bus stands where each test puts it.
class PedestrianTest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        bus = &GameObject::Create("Bus")->transform();
        // Far beyond the 3.5 panic distance, so a walker stays calm until a test brings the bus
        // closer.
        bus->SetPosition({0, 0, 100});
    }

    // The line is 1000 units long, so no test here reaches its end. Clip lists and speed are
    // filled in before Initialize, and the null manager means that the tests must update the
    // walker themselves.
    Pedestrian* Walker(bool withPlayer = true) {
        WayPoint* a = Node({0, 0, 0});
        AddLine(a, a, Node({1000, 0, 0}));
        GameObject* object = GameObject::Create("Walker");
        if (withPlayer) {
            object->AddComponent<engine::AnimationPlayer>();
        }
        auto* walker = object->AddComponent<Pedestrian>();
        walker->idleAnimations = {Clip("idle")};
        walker->walkAnimations = {Clip("walk")};
        walker->walkPanicAnimations = {Clip("walkPanic")};
        walker->runAnimations = {Clip("run")};
        walker->runPanicAnimations = {Clip("runPanic")};
        walker->sitDownAnimations = {Clip("sitDown")};
        walker->sitAnimations = {Clip("sit")};
        walker->movementSpeed = 1.0f;
        walker->Initialize(a, bus, nullptr);
        return walker;
    }

    // Steps the engine first and then updates the walker, once a frame. Adding a half rounds to
    // the nearest frame count: 0.65 / 0.05 may come out just under 13, and plain truncation would
    // lose a frame.
    static void Frames(Pedestrian* walker, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            walker->TrafficUpdate();
        }
    }

    // Gives an empty name both when there is no player and when the player holds no clip, so
    // callers need no null checks.
    static std::string Playing(const Pedestrian* walker) {
        const engine::AnimationPlayer* player = walker->thisAnimation.Get();
        return player != nullptr && player->clip() != nullptr ? player->clip()->name : "";
    }

    engine::Transform* bus = nullptr;
};

// Both distances count as inside: exactly 1.5 runs, exactly 3.5 walks in panic.
TEST_F(PedestrianTest, DistanceToTheBusChoosesTheBehaviour) {
    struct Case {
        const char* name;
        float distance;  // < 0: no bus
        bool moving;
        Behaviour expected;
        float expectedSpeed;
        float expectedTimer;
    };
    const Case cases[] = {
        {"touching", 0.0f, true, Behaviour::RunPanic, 2.0f, 2.0f},
        {"exactly at the run distance", 1.5f, true, Behaviour::RunPanic, 2.0f, 2.0f},
        {"just beyond the run distance", 1.51f, true, Behaviour::WalkPanic, 1.0f, 0.0f},
        {"exactly at the panic distance", 3.5f, true, Behaviour::WalkPanic, 1.0f, 0.0f},
        {"just beyond the panic distance", 3.51f, true, Behaviour::Walk, 1.0f, 0.0f},
        {"no bus", -1.0f, true, Behaviour::Walk, 1.0f, 0.0f},
        {"standing, bus close", 1.0f, false, Behaviour::Idle, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        // The shutdown also destroyed the bus of the previous case, so SetUp has to make a new one
        // before Walker passes it on.
        SetUp();
        Pedestrian* walker = Walker();
        engine::Engine::Step(0.0f);  // Start
        if (c.distance < 0.0f) {
            walker->playerCar = nullptr;
        } else {
            bus->SetPosition({0, 0, c.distance});
        }
        // Standing wins over closeness: with the bus at 1.0, inside the run distance, a walker
        // that may not move idles at normal speed and gets no timer.
        walker->move = c.moving;
        walker->CheckIfAnimationShouldBeSwitched();
        EXPECT_EQ(walker->currentBehaviour, c.expected);
        EXPECT_EQ(walker->nextBehaviour, c.expected);
        EXPECT_FLOAT_EQ(walker->movementSpeed, c.expectedSpeed);
        EXPECT_FLOAT_EQ(walker->animationTimer, c.expectedTimer);
        if (c.distance < 0.0f) {
            // Without a bus the distance is infinite, which lies beyond both limits and so leads
            // to a calm walk.
            EXPECT_TRUE(std::isinf(walker->distanceToPlayer));
        }
    }
}

TEST_F(PedestrianTest, NewPedestrianGoesFromIdleToWalkingInItsFirstUpdate) {
    Pedestrian* walker = Walker();
    EXPECT_EQ(walker->currentBehaviour, Behaviour::NoBehaviour);
    Frames(walker, kFrame);
    EXPECT_EQ(walker->currentBehaviour, Behaviour::Walk);
    EXPECT_EQ(Playing(walker), "walk");
    EXPECT_TRUE(walker->thisAnimation->isPlaying());
    // This length is a number of clips, not a time in seconds; the clip test below finds 3 in its
    // counterpart for three clips.
    EXPECT_EQ(walker->walkAnimationLength, 1);
}

// Running away keeps to the line at double speed for two seconds, whatever the bus does then;
// afterwards the pedestrian walks on at its own speed.
TEST_F(PedestrianTest, PedestrianRunsAwayAlongItsLineForTwoSecondsAtDoubleSpeed) {
    Pedestrian* walker = Walker();
    Frames(walker, 1.0f);
    const glm::vec3 from = walker->transform().position();
    // The bus stands 1 unit to the side, inside the run distance. A pedestrian fleeing straight
    // from it would move along z, which the check on ran.z rules out.
    bus->SetPosition(from + glm::vec3(0, 0, 1));
    Frames(walker, kFrame);
    EXPECT_EQ(walker->currentBehaviour, Behaviour::RunPanic);
    EXPECT_EQ(Playing(walker), "runPanic");
    bus->SetPosition({0, 0, 100});
    Frames(walker, 1.5f);
    EXPECT_EQ(walker->currentBehaviour, Behaviour::RunPanic);
    const glm::vec3 ran = walker->transform().position() - from;
    // The frame that began the run counts as running time too: 2 units a second for 1.55 s gives
    // 3.1 units.
    EXPECT_NEAR(ran.x, 2.0f * (1.5f + kFrame), 0.05f);
    EXPECT_NEAR(ran.z, 0.0f, 1e-4f);
    // 13 more frames bring the run to 2.2 s, just past the 2 s timer.
    Frames(walker, 0.65f);  // the timer runs out, and the next frame looks again
    EXPECT_EQ(walker->currentBehaviour, Behaviour::Walk);
    EXPECT_EQ(walker->movementSpeed, 1.0f);
}

TEST_F(PedestrianTest, ReusedPedestrianWalksAtItsOwnSpeedAfterAPanicRun) {
    Pedestrian* walker = Walker();
    bus->SetPosition({0, 0, 1});
    walker->CheckIfAnimationShouldBeSwitched();
    ASSERT_EQ(walker->movementSpeed, 2.0f);
    // The walker is reused in the middle of its run, while its speed is still doubled. Were 2.0
    // taken as its own speed here, the next panic would double it again to 4.0.
    walker->Initialize(Node({5, 0, 5}), bus, nullptr);
    EXPECT_EQ(walker->movementSpeed, 1.0f);
    EXPECT_EQ(walker->baseMovementSpeed, 1.0f);
    EXPECT_TRUE(walker->pedestrian);
    EXPECT_FALSE(walker->car);
}

// Clip choice for one behaviour with n clips of its own, and the fall-backs for none.
TEST_F(PedestrianTest, ClipFollowsTheBehaviourAndFallsBackWhenThereIsNone) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int runPanicClips;
        bool runClips;
        bool walkClips;
        Behaviour expected;
        // Names of the clips that may be seen; an empty name stands for no clip of the behaviour.
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        {"one clip", Behaviour::RunPanic, 1, true, true, Behaviour::RunPanic, {"runPanic0"}},
        {"three clips",
         Behaviour::RunPanic,
         3,
         true,
         true,
         Behaviour::RunPanic,
         {"runPanic0", "runPanic1", "runPanic2"}},
        {"none: a run clip", Behaviour::RunPanic, 0, true, true, Behaviour::Run, {"run"}},
        {"none, no run: a walk clip",
         Behaviour::RunPanic,
         0,
         false,
         true,
         Behaviour::Walk,
         {"walk"}},
        {"nothing to walk with either",
         Behaviour::RunPanic,
         0,
         false,
         false,
         Behaviour::NoBehaviour,
         {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        SetUp();
        Pedestrian* walker = Walker();
        walker->runPanicAnimations.clear();
        for (int i = 0; i < c.runPanicClips; ++i) {
            walker->runPanicAnimations.push_back(Clip("runPanic" + std::to_string(i)));
        }
        if (!c.runClips) {
            walker->runAnimations.clear();
        }
        if (!c.walkClips) {
            walker->walkAnimations.clear();
        }
        // The lists are changed before this step, so the walker's start already sees the clips of
        // this case.
        engine::Engine::Step(0.0f);
        std::set<std::string> seen;
        // Passing through idle makes each round a real change of behaviour. With three equally
        // likely clips, the chance that 60 rounds miss one of them is about 3 * (2/3)^60, below
        // one in a billion, so the set comparison is dependable.
        for (int i = 0; i < 60; ++i) {
            walker->SwitchAnimation(Behaviour::Idle);
            walker->SwitchAnimation(c.behaviour);
            EXPECT_EQ(walker->currentBehaviour, c.expected);
            EXPECT_EQ(walker->nextBehaviour, c.expected);
            EXPECT_EQ(walker->thisAnimation->isPlaying(), c.expected != Behaviour::NoBehaviour);
            // When nothing can be played the player may still hold the idle clip from the switch
            // before, so that name counts as no clip.
            seen.insert(Playing(walker) == "idle" ? "" : Playing(walker));
        }
        EXPECT_EQ(seen, c.allowed) << "every clip of the behaviour is chosen, and only those";
        EXPECT_EQ(walker->runPanicAnimationLength, c.runPanicClips);
    }
}

TEST_F(PedestrianTest, SwitchingToNoBehaviourStopsTheAnimation) {
    Pedestrian* walker = Walker();
    Frames(walker, kFrame);
    ASSERT_TRUE(walker->thisAnimation->isPlaying());
    walker->SwitchAnimation(Behaviour::NoBehaviour);
    EXPECT_FALSE(walker->thisAnimation->isPlaying());
}

TEST_F(PedestrianTest, PedestrianWithoutAnAnimationPlayerWalksAndPlaysNothing) {
    Pedestrian* walker = Walker(false);
    Frames(walker, 1.0f);
    // The tolerance leaves room for one frame's movement of 0.05.
    EXPECT_NEAR(walker->transform().position().x, 1.0f, 0.06f);
    EXPECT_EQ(walker->thisAnimation.Get(), nullptr);
    // The player, added later, is found at the next update.
    walker->gameObject().AddComponent<engine::AnimationPlayer>();
    Frames(walker, kFrame);
    EXPECT_NE(walker->thisAnimation.Get(), nullptr);
}

TEST_F(PedestrianTest, FirstLineIsAlreadyOneForPedestrians) {
    WayPoint* a = Node({0, 0, 0});
    WayPoint* road = Node({0, 0, 10});
    road->AllowPedestrians = false;
    // The only way on leads to a point closed to pedestrians. The journey ends within Initialize
    // itself, which shows that the walker knew its kind before it picked its first line.
    AddLine(a, a, road);
    auto* walker = GameObject::Create("Walker")->AddComponent<Pedestrian>();
    walker->Initialize(a, bus, nullptr);
    EXPECT_TRUE(walker->reachedEnd);
}

}  // namespace
