/*
 * Checks that the way points built into a scene say the same as the plain road data they were
 * built from. The shipped grid layout is loaded and turned into a RoadNetwork, NetworkBuilder
 * makes game objects of it, and the test then walks both side by side: nodes, their lines, the
 * lines' shaping points and the three way point lists. The data refers to nodes and lines by index
 * while the scene uses references, so a map from way point back to index joins the two.
 */
#include "content/NetworkBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/GridLayout.h"
#include "content/GridNetwork.h"
#include "content/LevelCatalog.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

using Traffic::WayPoint;

namespace {

// A failed load is reported with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value.
RoadNetwork ShippedNetwork() {
    GridLayout layout;
    std::string error;
    EXPECT_TRUE(layout.Load(LevelCatalog::DefaultFolder(), error)) << error;
    return GridNetwork::Build(layout);
}

class NetworkBuilderTest : public ::testing::Test {
protected:
    // The network is built into the active scene, so the test needs one that holds nothing from an
    // earlier test.
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }
};

}  // namespace

TEST_F(NetworkBuilderTest, TheWayPointsMirrorTheShippedGridsNetwork) {
    const RoadNetwork data = ShippedNetwork();
    Traffic::WayPointManager* manager =
        NetworkBuilder::Build(engine::SceneManager::GetActiveScene(), data);
    ASSERT_NE(manager, nullptr);

    // The nodes are the root's children in the data's order.
    const engine::Transform& root = manager->transform();
    // This has to hold before the loops below, which use a child's position as its index into
    // data.nodes.
    ASSERT_EQ(root.childCount(), static_cast<int>(data.nodes.size()));
    std::vector<WayPoint*> nodes;
    std::map<const WayPoint*, size_t> indexOf;
    for (int i = 0; i < root.childCount(); ++i) {
        WayPoint* node = root.GetChild(i)->GetComponent<WayPoint>();
        ASSERT_NE(node, nullptr) << i;
        // The index is taken before the push, so the first node gets 0, the same as in the data.
        indexOf[node] = nodes.size();
        nodes.push_back(node);
    }

    size_t lines = 0;
    size_t shapingPoints = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const RoadNetwork::Node& want = data.nodes[i];
        const WayPoint& node = *nodes[i];
        EXPECT_EQ(node.transform().position(), want.position) << i;
        EXPECT_EQ(node.AllowCars, want.AllowCars) << i;
        EXPECT_EQ(node.AllowPedestrians, want.AllowPedestrians) << i;
        EXPECT_EQ(node.AllowTrains, want.AllowTrains) << i;
        ASSERT_EQ(node.Lines.size(), want.Lines.size()) << i;
        for (size_t l = 0; l < node.Lines.size(); ++l) {
            // The data's node holds indices into the shared line table, whereas the built node
            // holds the lines themselves.
            const RoadNetwork::Line& wantLine = data.lines[want.Lines[l]];
            const Traffic::WayPointManager::Line& line = node.Lines[l];
            // Both ends must be set before the lookups. A way point that is not one of the root's
            // children would make at() throw.
            ASSERT_TRUE(line.Start && line.End) << i << "/" << l;
            EXPECT_EQ(indexOf.at(line.Start.Get()), wantLine.Start) << i << "/" << l;
            EXPECT_EQ(indexOf.at(line.End.Get()), wantLine.End) << i << "/" << l;
            ASSERT_EQ(line.bPoints.size(), wantLine.bPoints.size()) << i << "/" << l;
            for (size_t b = 0; b < line.bPoints.size(); ++b) {
                ASSERT_TRUE(line.bPoints[b]);
                EXPECT_EQ(line.bPoints[b]->myPosition, wantLine.bPoints[b])
                    << "shaping point " << b << " of line " << l << " of node " << i;
            }
            ++lines;
            shapingPoints += line.bPoints.size();
        }
    }
    // Lines were counted under the nodes that list them: one listed by no node leaves the total
    // short, one listed twice pushes it over.
    EXPECT_EQ(lines, data.lines.size());
    EXPECT_GT(shapingPoints, data.lines.size());  // the turns are shaped, not cut straight

    auto expectListed = [&](const std::vector<engine::Ref<WayPoint>>& listed,
                            const std::vector<size_t>& want, const char* which) {
        // ASSERT leaves just this lambda, so a mismatch in one list still lets the next ones be
        // checked.
        ASSERT_EQ(listed.size(), want.size()) << which;
        // Two empty lists would match without proving anything.
        EXPECT_FALSE(want.empty()) << which;
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(listed[k].Get(), nodes[want[k]]) << which << " " << k;
        }
    };
    expectListed(manager->TrafficCarWayPointList, data.TrafficCarWayPointList, "cars");
    expectListed(manager->PedestriansWayPointList, data.PedestriansWayPointList, "pedestrians");
    expectListed(manager->TrainWayPointList, data.TrainWayPointList, "trains");
}
