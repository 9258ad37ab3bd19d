#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "EngineFixture.h"
#include "engine/anim/AnimationPlayer.h"

using namespace engine;
using Property = AnimationClip::Property;
using WrapMode = AnimationClip::WrapMode;

namespace {

constexpr float kDt = 1.0f / 8.0f;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// A gate: the root slides 2 m along +Z, "Door/Left" swings to 90 degrees (quaternion keys),
// "Door/Right" to -90 (Euler keys) and "Door" grows to twice its size, all in one second.
std::shared_ptr<AnimationClip> OpenClip(WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>("open", 1.0f, wrap);
    clip->AddKey("", Property::LocalPosition, 0.0f, {0, 0, 0});
    clip->AddKey("", Property::LocalPosition, 1.0f, {0, 0, 2});
    clip->AddKey("Door/Left", 0.0f, Yaw(0));
    clip->AddKey("Door/Left", 1.0f, Yaw(90));
    clip->AddKey("Door/Right", Property::LocalEulerAngles, 0.0f, {0, 0, 0});
    clip->AddKey("Door/Right", Property::LocalEulerAngles, 1.0f, {0, -90, 0});
    clip->AddKey("Door", Property::LocalScale, 0.0f, {1, 1, 1});
    clip->AddKey("Door", Property::LocalScale, 1.0f, {2, 2, 2});
    return clip;
}

std::shared_ptr<AnimationClip> CloseClip() {
    auto clip = std::make_shared<AnimationClip>("close", 0.5f);
    clip->AddKey("Door/Left", 0.0f, Yaw(90));
    clip->AddKey("Door/Left", 0.5f, Yaw(0));
    return clip;
}

// Starts its player from Update, the way a trigger or a timer would.
class OpenInUpdate : public ComponentBase<OpenInUpdate> {
public:
    bool pending = true;
    void Update() override {
        if (pending) {
            GetComponent<AnimationPlayer>()->Play("open");
            pending = false;
        }
    }
};

class AnimationTest : public EngineTest {
protected:
    // Builds the gate in `scene` (the active scene if null).
    static GameObject* MakeGate(Scene* scene = nullptr) {
        auto make = [scene](const char* name) {
            return scene != nullptr ? GameObject::Create(name, *scene) : GameObject::Create(name);
        };
        GameObject* gate = make("Gate");
        GameObject* door = make("Door");
        door->transform().SetParent(&gate->transform());
        make("Left")->transform().SetParent(&door->transform());
        make("Right")->transform().SetParent(&door->transform());
        return gate;
    }
    static Transform& Part(GameObject& gate, const char* path) {
        return *gate.transform().Find(path);
    }
    static void Frames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) {
            Frame(kDt);
        }
    }
    // Checks every track of OpenClip at fraction `f` of the way.
    static void ExpectOpenPose(GameObject& gate, float f) {
        EXPECT_NEAR(gate.transform().localPosition().z, 2.0f * f, 1e-4f);
        EXPECT_NEAR(AngleBetween(Part(gate, "Door/Left").localRotation(), Yaw(90 * f)), 0.0f,
                    0.05f);
        EXPECT_NEAR(AngleBetween(Part(gate, "Door/Right").localRotation(), Yaw(-90 * f)), 0.0f,
                    0.05f);
        EXPECT_NEAR(Part(gate, "Door").localScale().x, 1.0f + f, 1e-4f);
    }
    static AnimationPlayer* AddPlayer(GameObject& gate) {
        auto* player = gate.AddComponent<AnimationPlayer>();
        player->AddClip(OpenClip());
        player->AddClip(CloseClip());
        return player;
    }
};

}  // namespace

TEST_F(AnimationTest, PosesEveryTrackAtStartMiddleAndEnd) {
    GameObject* gate = MakeGate();
    AnimationPlayer* player = AddPlayer(*gate);
    EXPECT_EQ(player->clip()->name, "open");  // the first clip added
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    ExpectOpenPose(*gate, 0.0f);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(player->time(), 0.5f);
    ExpectOpenPose(*gate, 0.5f);
    Frames(0.5f);
    ExpectOpenPose(*gate, 1.0f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationTest, OnceStopsAndHoldsLoopWrapsClampForeverKeepsPlaying) {
    struct Case {
        WrapMode wrap;
        float after;
        float pose;
        bool playing;
    } cases[] = {
        {WrapMode::Once, 1.5f, 1.0f, false},
        {WrapMode::Loop, 1.25f, 0.25f, true},
        {WrapMode::Loop, 2.5f, 0.5f, true},
        {WrapMode::ClampForever, 3.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wrap " << static_cast<int>(c.wrap) << " after " << c.after);
        Engine::Shutdown();
        GameObject* gate = MakeGate();
        auto* player = gate->AddComponent<AnimationPlayer>();
        player->AddClip(OpenClip(c.wrap));
        player->Play();
        Frames(c.after);
        EXPECT_EQ(player->isPlaying(), c.playing);
        ExpectOpenPose(*gate, c.pose);
        if (!c.playing) {
            // A stopped player no longer writes: the pose is the game's again.
            EXPECT_FLOAT_EQ(player->time(), 1.0f);
            gate->transform().SetLocalPosition({5, 0, 0});
            Frames(0.25f);
            EXPECT_EQ(gate->transform().localPosition(), glm::vec3(5, 0, 0));
        }
    }
}

TEST_F(AnimationTest, SpeedScalesAndNegativeSpeedPlaysBackFromTheEnd) {
    struct Case {
        float speed;
        float after;
        float pose;
        bool playing;
    } cases[] = {
        {2.0f, 0.25f, 0.5f, true}, {2.0f, 0.5f, 1.0f, false},   {0.5f, 1.0f, 0.5f, true},
        {-1.0f, 0.0f, 1.0f, true}, {-1.0f, 0.25f, 0.75f, true}, {-1.0f, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " after " << c.after);
        Engine::Shutdown();
        GameObject* gate = MakeGate();
        AnimationPlayer* player = AddPlayer(*gate);
        player->speed = c.speed;
        player->Play();
        Frames(c.after);
        EXPECT_EQ(player->isPlaying(), c.playing);
        ExpectOpenPose(*gate, c.pose);
    }
}

TEST_F(AnimationTest, FollowsScaledGameTimeFromTheFramePlayWasCalledIn) {
    GameObject* gate = MakeGate();
    AnimationPlayer* player = AddPlayer(*gate);
    Time::SetTimeScale(0.5f);
    player->Play();
    Frames(1.0f);
    EXPECT_FLOAT_EQ(player->time(), 0.5f);
    ExpectOpenPose(*gate, 0.5f);

    Engine::Shutdown();
    gate = MakeGate();
    player = AddPlayer(*gate);
    gate->AddComponent<OpenInUpdate>();
    Frame(kDt);  // plays in this frame's Update: the clip starts counting after it
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    Frames(0.5f);
    ExpectOpenPose(*gate, 0.5f);
}

TEST_F(AnimationTest, SwitchingClipsStartsTheNewOneAndLeavesTheOldOne) {
    GameObject* gate = MakeGate();
    AnimationPlayer* player = AddPlayer(*gate);
    player->Play("open");
    Frames(0.5f);
    ASSERT_TRUE(player->Play("close"));
    EXPECT_EQ(player->clip()->name, "close");
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    EXPECT_NEAR(AngleBetween(Part(*gate, "Door/Left").localRotation(), Yaw(90)), 0.0f, 0.05f);
    Frames(0.25f);
    EXPECT_NEAR(AngleBetween(Part(*gate, "Door/Left").localRotation(), Yaw(45)), 0.0f, 0.05f);
    // Tracks only the old clip had stay where it left them.
    EXPECT_NEAR(gate->transform().localPosition().z, 1.0f, 1e-4f);
    Frames(0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(AngleBetween(Part(*gate, "Door/Left").localRotation(), Yaw(0)), 0.0f, 0.05f);

    LogCapture log;
    EXPECT_FALSE(player->Play("fly"));
    EXPECT_EQ(player->clip()->name, "close");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    ASSERT_TRUE(player->SetClip("open"));  // chooses without playing
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    Frames(1.0f);
    ExpectOpenPose(*gate, 1.0f);
}

TEST_F(AnimationTest, MissingPathIsReportedAndTheOtherTracksStillPlay) {
    GameObject* gate = MakeGate();
    DestroyImmediate(&Part(*gate, "Door/Right").gameObject());
    AnimationPlayer* player = AddPlayer(*gate);
    LogCapture log;
    player->Play();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Animation 'open' finds no object at 'Door/Right'"));
    Frames(1.0f);
    EXPECT_NEAR(gate->transform().localPosition().z, 2.0f, 1e-4f);
    EXPECT_NEAR(AngleBetween(Part(*gate, "Door/Left").localRotation(), Yaw(90)), 0.0f, 0.05f);
}

TEST_F(AnimationTest, CopiesAnimateTheirOwnChildren) {
    GameObject* prefab = MakeGate(&SceneManager::TemplateScene());
    AnimationPlayer* templatePlayer = AddPlayer(*prefab);

    GameObject* a = Instantiate(*prefab);
    GameObject* b = Instantiate(*prefab);
    // A copy of a copy that is already playing, to show targets are not carried over.
    AnimationPlayer* playerA = a->GetComponent<AnimationPlayer>();
    playerA->Play();
    Frames(0.5f);
    GameObject* c = Instantiate(*a);
    EXPECT_TRUE(c->GetComponent<AnimationPlayer>()->isPlaying());
    Frames(0.25f);

    ExpectOpenPose(*a, 0.75f);
    ExpectOpenPose(*c, 0.75f);
    ExpectOpenPose(*b, 0.0f);
    ExpectOpenPose(*prefab, 0.0f);
    EXPECT_FALSE(templatePlayer->isPlaying());

    b->GetComponent<AnimationPlayer>()->Play("close");
    Frames(0.5f);
    EXPECT_NEAR(AngleBetween(Part(*b, "Door/Left").localRotation(), Yaw(0)), 0.0f, 0.05f);
    ExpectOpenPose(*a, 1.0f);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsEachCopy) {
    GameObject* prefab = MakeGate(&SceneManager::TemplateScene());
    AnimationPlayer* player = AddPlayer(*prefab);
    player->playAutomatically = true;
    GameObject* copy = Instantiate(*prefab);
    EXPECT_TRUE(copy->GetComponent<AnimationPlayer>()->isPlaying());
    EXPECT_FALSE(player->isPlaying());
    Frames(1.0f);
    ExpectOpenPose(*copy, 1.0f);
    ExpectOpenPose(*prefab, 0.0f);
}
