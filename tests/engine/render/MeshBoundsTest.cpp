#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

using engine::Mesh;

// The renderer asks for the bounds every frame, so they are kept; every way the geometry changes
// must still show in them.
TEST(MeshBounds, FollowEveryChangeOfTheVertices) {
    Mesh mesh;
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(0.0f));
    EXPECT_EQ(mesh.bounds().size(), glm::vec3(0.0f));

    // Filled in without MarkChanged, as the builders do; room for more, so adding one keeps the
    // array where it was.
    mesh.positions.reserve(8);
    mesh.positions.push_back({-1, 0, 0});
    mesh.positions.push_back({2, 1, 3});
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(2, 1, 3));

    mesh.positions.push_back({0, -5, 0});
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, -5, 0));

    // Moved in place: MarkChanged says so.
    mesh.positions[1] = {4, 1, 3};
    mesh.MarkChanged();
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(4, 1, 3));
    EXPECT_EQ(mesh.bounds().center, glm::vec3(1.5f, -2.0f, 1.5f));

    mesh.Append(*engine::MeshBuilder::Box(glm::vec3(2.0f)));
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, -5, -1));

    Mesh copy = mesh;
    copy.positions.resize(1);
    EXPECT_EQ(copy.boundsMax(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(4, 1, 3));
}
