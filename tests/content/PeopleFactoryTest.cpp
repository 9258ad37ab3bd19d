/*
 * Checks the people's figures by posing them and measuring where their hands and feet end up.
 * SetUp copies every passenger, driver and pedestrian template and gives the copies their clips; a
 * test then plays a clip by name with Pose and reads limbs with Part and End. As the copies stand
 * at the origin facing +Z, x tells the side, y the height and z how far forward a point is. No
 * engine step runs between posing and measuring.
 */
#include "content/PeopleFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/Passenger.h"
#include "traffic/AnimatedPerson.h"
#include "traffic/Pedestrian.h"

using namespace engine;

namespace {

// One copy of every person template, standing at the origin facing +Z, with its clips.
struct Figure {
    std::string name;
    GameObject* copy = nullptr;
    // Shared with the template, so the tests play these clips but must not change them.
    std::vector<std::shared_ptr<AnimationClip>> clips;
};

class PeopleFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shutdown comes before the templates are fetched, so templates and copies belong to
        // the same fresh engine.
        Engine::Shutdown();
        for (const auto& passenger : PeopleFactory::PassengerTemplates()) {
            Add(passenger->gameObject(),
                {passenger->walkAnimations.front(), passenger->idleAnimations.front(),
                 passenger->sitAnimations.front()});
        }
        for (const auto* driver : PeopleFactory::DriverTemplates()) {
            Add(driver->gameObject(),
                {driver->walkAnimations.front(), driver->idleAnimations.front(),
                 driver->sitAnimations.front()});
        }
        for (const auto& walker : PeopleFactory::PedestrianTemplates()) {
            // These templates are handed out through a more general type. The cast reaches the
            // pedestrian's clip lists, and a template of another kind stops the setup here.
            const auto* pedestrian = dynamic_cast<const Traffic::Pedestrian*>(walker.Get());
            ASSERT_NE(pedestrian, nullptr);
            Add(walker->gameObject(),
                {pedestrian->walkAnimations.front(), pedestrian->idleAnimations.front(),
                 pedestrian->walkPanicAnimations.front(), pedestrian->runAnimations.front()});
        }
    }
    void TearDown() override { Engine::Shutdown(); }

    // The first clip of each list is passed in, so a list must not be empty. A failed ASSERT
    // leaves Add alone and SetUp goes on to the next template, but gtest then skips the test's
    // body.
    void Add(const GameObject& original, std::vector<std::shared_ptr<AnimationClip>> clips) {
        // Posing moves the parts, so it is done on a copy and the template keeps its rest pose.
        Figure figure{original.name, Instantiate(original), std::move(clips)};
        auto* player = figure.copy->GetComponent<AnimationPlayer>();
        ASSERT_NE(player, nullptr) << figure.name;
        for (const auto& clip : figure.clips) {
            ASSERT_TRUE(clip) << figure.name;
            // Clips are played by name, so one the copy already has under that name is not added
            // again.
            if (player->GetClip(clip->name) == nullptr) {
                player->AddClip(clip);
            }
        }
        figures.push_back(std::move(figure));
    }

    static void Pose(const Figure& figure, const std::string& clip, float time) {
        auto* player = figure.copy->GetComponent<AnimationPlayer>();
        // The clip is chosen first and then moved to the wanted time. Time runs on the scale of
        // the clip's length, so half way is length * 0.5.
        ASSERT_TRUE(player->Play(clip)) << clip;
        player->SetTime(time);
    }

    static Transform& Part(const Figure& figure, const char* path) {
        Transform* part = figure.copy->transform().Find(path);
        EXPECT_NE(part, nullptr) << figure.name << " has no " << path;
        // The figure's root stands in for a missing part, so the caller still gets a valid
        // reference and the failure is reported with its path.
        return part != nullptr ? *part : figure.copy->transform();
    }

    // The lowest point of a limb's mesh (a hand, a foot) where it is now, in the world.
    static glm::vec3 End(const Figure& figure, const char* limb) {
        Transform& part = Part(figure, limb);
        const auto* renderer = part.gameObject().GetComponent<MeshRenderer>();
        if (renderer == nullptr || !renderer->mesh) {
            // ADD_FAILURE is used because a function returning a value cannot use ASSERT. The
            // limb's joint is returned so that the test can go on.
            ADD_FAILURE() << figure.name << ": " << limb << " is not drawn";
            return part.position();
        }
        // The bounds are in the limb's own space, where it hangs straight down. The middle of
        // their underside is the hand or foot, and TransformPoint carries it through every joint
        // above, so a limb swung forward gives a point ahead of its joint.
        const glm::vec3 low = renderer->mesh->boundsMin();
        const glm::vec3 high = renderer->mesh->boundsMax();
        return part.TransformPoint({(low.x + high.x) * 0.5f, low.y, (low.z + high.z) * 0.5f});
    }

    std::vector<Figure> figures;
};

// Left is 0 and right is 1 here and in kFeet, so one index picks the arm and leg of the same side
// and 1 - side the opposite leg.
const char* const kHands[] = {"Body/Left Arm", "Body/Right Arm"};
const char* const kFeet[] = {"Left Leg", "Right Leg"};

TEST_F(PeopleFactoryTest, EveryoneHasShouldersArmsWithHandsAtTheSidesAndARoundHead) {
    // Seven passengers and drivers and four pedestrians; a template added or dropped has to be
    // counted here and in the sitting test.
    ASSERT_EQ(figures.size(), 11u);
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        Pose(figure, "Idle", 0.0f);
        const glm::vec3 head = Part(figure, "Body/Head").position();
        for (int side = 0; side < 2; ++side) {
            const glm::vec3 shoulder = Part(figure, kHands[side]).position();
            const glm::vec3 hand = End(figure, kHands[side]);
            // Comparing two truths checks both sides in one line: the left shoulder must have a
            // negative x and the right one must not.
            EXPECT_EQ(shoulder.x < 0.0f, side == 0) << "the left arm hangs on the left";
            EXPECT_LT(shoulder.y, head.y - 0.15f);
            // At rest the hand hangs by the hip: well below the shoulder, beside the body.
            EXPECT_LT(hand.y, shoulder.y - 0.45f);
            EXPECT_GT(hand.y, 0.5f);
            EXPECT_GT(std::abs(hand.x), 0.15f);
            EXPECT_LT(std::abs(hand.z), 0.12f);
        }
        // A smooth head has many faces, not a box's six.
        const auto* skull = Part(figure, "Body/Head").gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(skull, nullptr);
        EXPECT_GT(skull->mesh->triangleCount(), 200u);
    }
}

TEST_F(PeopleFactoryTest, WalkingAndRunningSwingEachArmAgainstTheLegOnItsSide) {
    for (const Figure& figure : figures) {
        for (const auto& clip : figure.clips) {
            if (clip->name != "Walk" && clip->name != "WalkPanic" && clip->name != "Run") {
                continue;
            }
            SCOPED_TRACE(figure.name + " " + clip->name);
            // The start and the middle of the clip are where the limbs are expected far from the
            // body.
            for (float phase : {0.0f, 0.5f}) {
                Pose(figure, clip->name, clip->length * phase);
                for (int side = 0; side < 2; ++side) {
                    const float hand = End(figure, kHands[side]).z;
                    const float foot = End(figure, kFeet[side]).z;
                    const float otherFoot = End(figure, kFeet[1 - side]).z;
                    // A hand close to z = 0 would make the signs below mean nothing, so it has to
                    // be clearly ahead or behind.
                    EXPECT_GT(std::abs(hand), 0.1f) << "the arm swings";
                    // The product of two z values is negative when one is ahead and the other
                    // behind: a hand at 0.2 and a foot at -0.3 give -0.06, while the other foot at
                    // 0.3 gives +0.06.
                    EXPECT_LT(hand * foot, 0.0f) << "against its own leg";
                    EXPECT_GT(hand * otherFoot, 0.0f) << "with the other leg";
                }
            }
        }
    }
}

TEST_F(PeopleFactoryTest, StandingStillAfterAStrideBringsArmsAndLegsBackToRest) {
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        // The stride leaves the limbs swung out on purpose. If the Idle clip did not move one of
        // them, it would stay where Walk put it and fail below.
        Pose(figure, "Walk", 0.0f);
        Pose(figure, "Idle", 0.0f);
        for (int side = 0; side < 2; ++side) {
            EXPECT_LT(std::abs(End(figure, kHands[side]).z), 0.12f);
            // The foot is measured from its own joint, so a leg set slightly forward or back on
            // the body does not count as swung.
            EXPECT_LT(std::abs(End(figure, kFeet[side]).z - Part(figure, kFeet[side]).position().z),
                      0.12f);
        }
    }
}

TEST_F(PeopleFactoryTest, SittingLowersTheHipsWithTheBodyAndLaysTheHandsOnTheLap) {
    int seated = 0;
    for (const Figure& figure : figures) {
        if (figure.copy->GetComponent<AnimationPlayer>()->GetClip("Sit") == nullptr) {
            continue;  // pedestrians never sit
        }
        SCOPED_TRACE(figure.name);
        ++seated;
        Pose(figure, "Idle", 0.0f);
        // A leg's position is its upper joint, so this is the height of the hips and not of the
        // foot.
        const float hips = Part(figure, "Left Leg").position().y;
        const float waist = Part(figure, "Body/Torso").position().y;
        Pose(figure, "Sit", 0.5f);
        // Legs and torso must drop by the same amount, or the body would come apart at the waist.
        EXPECT_NEAR(Part(figure, "Left Leg").position().y, hips - PeopleFactory::kSitDrop, 0.01f);
        EXPECT_NEAR(Part(figure, "Body/Torso").position().y, waist - PeopleFactory::kSitDrop,
                    0.01f);
        // The height the hips have dropped to. The hands may be from 0.05 below it to 0.25 above.
        const float lap = hips - PeopleFactory::kSitDrop;
        for (int side = 0; side < 2; ++side) {
            const glm::vec3 hand = End(figure, kHands[side]);
            EXPECT_GT(hand.z, 0.15f) << "in front of the hips";
            EXPECT_GT(hand.y, lap - 0.05f) << "not through the seat";
            EXPECT_LT(hand.y, lap + 0.25f) << "down on the lap";
            EXPECT_LT(std::abs(hand.x), 0.3f) << "over the thighs";
        }
    }
    // Guards against the skip above: if the Sit clips were missing, every figure would be passed
    // over and the loop would check nothing.
    EXPECT_EQ(seated, 7) << "the passengers and the drivers";
}

TEST_F(PeopleFactoryTest, PeopleStayClearOfSnowAndDrawInAFewCalls) {
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        int calls = 0;
        for (const MeshRenderer* renderer : figure.copy->GetComponentsInChildren<MeshRenderer>()) {
            // Each submesh counts as one draw call, so a part with two submeshes costs two of the
            // eight allowed.
            calls += renderer->mesh->subMeshCount();
            for (const auto& material : renderer->materials) {
                EXPECT_TRUE(material->snowFree) << material->name;
            }
        }
        EXPECT_LE(calls, 8);
    }
}

}  // namespace
