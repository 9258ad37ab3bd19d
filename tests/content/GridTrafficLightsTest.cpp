/*
 * Checks the traffic lights that GridTrafficLights::Build generates from a GridLayout, once for
 * each lane count given as the test parameter. SetUp loads the layout, may widen it, builds the
 * lights into the active scene and then wakes that scene; the tests only read the resulting
 * approaches and handler. The first test compares the lights with the arms the layout itself
 * reports, the second follows the conflicts between groups, and the third measures the trigger
 * volumes against the lanes. Engine state is static, so it is shut down both before and after each
 * test.
 */
#include "content/GridTrafficLights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/LevelCatalog.h"
#include "content/SceneLights.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "traffic/RoadTrafficLight.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"

using Arm = GridLayout::Arm;

namespace {

// The lights generated for the shipped grid and for one with two lanes each way.
class GridTrafficLightsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        std::string error;
        ASSERT_TRUE(layout.Load(LevelCatalog::DefaultFolder(), error)) << error;
        // The wider layout is made by overwriting loaded values, so this has to come after Load
        // and before Build reads the layout. With parameter 1 nothing is overwritten and the grid
        // is used as loaded.
        if (GetParam() == 2) {
            layout.lanesPerDirection = 2;
            layout.streetWidth = 13.0f;
            layout.railwayStreet = 2;
        }
        lights = GridTrafficLights::Build(engine::SceneManager::GetActiveScene(), layout);
        // Waking comes after Build because the handler gathers the lights at that moment; the
        // tests then read what it gathered.
        SceneLights::Wake(engine::SceneManager::GetActiveScene());
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    GridLayout layout;
    GridTrafficLights::Lights lights;
};

}  // namespace

TEST_P(GridTrafficLightsTest, EveryApproachOfEveryJunctionHasOneLightAndCornersHaveNone) {
    std::set<std::tuple<int, int, Arm>> expected;
    int corners = 0;
    // Both bounds are inclusive because a row of n blocks has n + 1 crossing streets: 3 blocks
    // give the indices 0, 1, 2 and 3.
    for (int i = 0; i <= layout.blocksX; ++i) {
        for (int j = 0; j <= layout.blocksZ; ++j) {
            if (!GridTrafficLights::IsJunction(layout, i, j)) {
                ++corners;
                continue;
            }
            for (Arm arm : GridLayout::kArms) {
                if (layout.HasArm(i, j, arm)) {
                    expected.insert({i, j, arm});
                }
            }
        }
    }
    EXPECT_EQ(corners, 4);  // the grid's four corners are bends
    std::set<std::tuple<int, int, Arm>> found;
    for (const auto& approach : lights.approaches) {
        ASSERT_TRUE(approach.light);
        // The second member of insert's result is false when the key is already there, so two
        // lights on the same arm of a junction fail here. The set comparison below could not show
        // that, as a set drops duplicates; it finds missing and surplus lights instead.
        EXPECT_TRUE(found.insert({approach.i, approach.j, approach.arm}).second);
    }
    EXPECT_EQ(found, expected);
    ASSERT_TRUE(lights.handler);
    // The handler gathered every light when it woke, each into exactly one group.
    ASSERT_TRUE(lights.handler->allTrafficLights.has_value());
    EXPECT_EQ(lights.handler->allTrafficLights->size(), expected.size());
    for (const auto& approach : lights.approaches) {
        EXPECT_EQ(approach.light->TheGroupsIBelongTo().size(), 1u);
    }
}

TEST_P(GridTrafficLightsTest,
       EachApproachIsAGroupThatConflictsWithTheOtherApproachesOfItsJunction) {
    std::map<const Traffic::TrafficLight*, const GridTrafficLights::Approach*> byLight;
    std::map<std::pair<int, int>, size_t> armsOf;
    for (const auto& approach : lights.approaches) {
        // Groups hand out lights, not grid positions, so this map leads from a light back to its
        // junction and arm. A light that is not among the approaches makes at() throw further
        // down.
        byLight[approach.light.Get()] = &approach;
        ++armsOf[{approach.i, approach.j}];
    }
    const auto& groups = lights.handler->allTrafficGroups;
    EXPECT_EQ(groups.size(), lights.approaches.size());
    std::map<std::pair<int, int>, int> greenAt;
    for (const auto& group : groups) {
        ASSERT_TRUE(group);
        ASSERT_EQ(group->TheTrafficLightsOfThisGroup().size(), 1u);
        const GridTrafficLights::Approach* mine =
            byLight.at(group->TheTrafficLightsOfThisGroup()[0].Get());
        const std::pair<int, int> junction{mine->i, mine->j};
        std::set<GridLayout::Arm> others;
        for (const auto& other : group->CancelsOutTheseTrafficGroups()) {
            ASSERT_TRUE(other);
            ASSERT_NE(other.Get(), group.Get());
            const GridTrafficLights::Approach* theirs =
                byLight.at(other->TheTrafficLightsOfThisGroup()[0].Get());
            EXPECT_EQ(std::make_pair(theirs->i, theirs->j), junction);
            others.insert(theirs->arm);
        }
        // Every other arm of the junction, once each.
        EXPECT_EQ(others.size(), armsOf[junction] - 1);
        // The set of arms and the raw list are both counted, since either alone could miss an
        // error. At a junction with four arms, a list of three entries that names one arm twice
        // has the right length but only two distinct arms.
        EXPECT_EQ(group->CancelsOutTheseTrafficGroups().size(), armsOf[junction] - 1);
        EXPECT_FALSE(others.count(mine->arm));
        greenAt[junction] += group->Passable ? 1 : 0;
    }
    // At start at most one arm of each junction is green.
    for (const auto& [junction, green] : greenAt) {
        EXPECT_LE(green, 1) << junction.first << " " << junction.second;
    }
}

TEST_P(GridTrafficLightsTest, VolumesCoverTheIncomingLanesBeforeTheStopLineAndFaceTheJunction) {
    const float border = GridTrafficLights::BorderDistance(layout);
    for (const auto& approach : lights.approaches) {
        const Traffic::RoadTrafficLight& light = *approach.light;
        const engine::Transform& t = light.transform();
        const glm::vec3 centre = layout.Junction(approach.i, approach.j);
        const glm::vec3 out = GridLayout::Direction(approach.arm);
        const auto* volume = light.gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        for (int lane = 0; lane < layout.lanesPerDirection; ++lane) {
            // Every incoming lane passes through the volume, from its outer end to the border.
            const glm::vec3 entry = layout.ArmEntry(approach.i, approach.j, approach.arm, lane);
            // The shift takes ArmEntry to lie at the setback distance, so adding border minus
            // setback moves the point out along the arm to the border. The two samples then lie
            // 0.2 inside each end of the volume, which reaches outwards from there.
            const glm::vec3 lanePoint = entry + out * (border - layout.Setback());
            for (float along : {0.2f, GridTrafficLights::kVolumeLength - 0.2f}) {
                const glm::vec3 local =
                    t.InverseTransformPoint(lanePoint + out * along + glm::vec3(0, 1.0f, 0));
                // In the light's local space x runs along the arm and z across it. Comparing with
                // half the size means the box is taken as centred on the light's transform.
                EXPECT_LT(std::abs(local.x), volume->size.x / 2.0f) << lane;
                EXPECT_LT(std::abs(local.z), volume->size.z / 2.0f) << lane;
                EXPECT_LT(std::abs(local.y), volume->size.y / 2.0f) << lane;
            }
            // The outgoing lane beside it is not watched.
            const glm::vec3 away = t.InverseTransformPoint(
                layout.ArmExit(approach.i, approach.j, approach.arm, lane) +
                out * (border + 1.0f - layout.Setback()) + glm::vec3(0, 1.0f, 0));
            // Only z is compared, so the outgoing lane has to lie beside the volume and not merely
            // beyond one of its ends.
            EXPECT_GT(std::abs(away.z), volume->size.z / 2.0f) << lane;
        }
        // Before the stop line, and the junction lies on the far side (local negative x).
        EXPECT_GT(glm::dot(t.position() - centre, out) - GridTrafficLights::kVolumeLength / 2.0f,
                  layout.StopLine());
        EXPECT_LT(t.InverseTransformPoint(centre).x, 0.0f);
        ASSERT_NE(light.Border(), nullptr);
        EXPECT_NEAR(glm::dot(light.Border()->position() - centre, out), border, 1e-3f);
        EXPECT_EQ(light.greenLights.size(), 1u);
        EXPECT_EQ(light.redLights.size(), 1u);
        // The lamps show the light's state.
        EXPECT_EQ(light.greenLights[0]->enabled(), light.Passable());
        EXPECT_EQ(light.redLights[0]->enabled(), !light.Passable());
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, GridTrafficLightsTest, ::testing::Values(1, 2));
