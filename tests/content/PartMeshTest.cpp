/*
 * Checks the geometry of simple parts: that blocks are visible from outside whatever the order of
 * their corners, and that several parts collected in one PartMesh come out as a single coloured
 * mesh. Facing is judged from the winding of the triangles against a point inside the block, which
 * works because the blocks are convex.
 */
#include "content/PartMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

namespace {

// Every triangle faces away from `inside` (so the renderer, culling back faces, shows it from
// outside), and its vertices' normals agree.
void ExpectFacingOut(const engine::Mesh& mesh, glm::vec3 inside) {
    // Validate gives its complaint as text, so an empty string means the mesh is sound. The count
    // check after it keeps an empty mesh from passing the loop unseen.
    ASSERT_EQ(mesh.Validate(), "");
    ASSERT_GT(mesh.triangleCount(), 0u);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]];
        const glm::vec3 b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. A
        // positive dot product with the direction from the inside point to the triangle's centre
        // means that side is the outer one.
        const glm::vec3 facing = glm::cross(b - a, c - a);
        const glm::vec3 out = (a + b + c) / 3.0f - inside;
        EXPECT_GT(glm::dot(facing, out), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], facing), 0.0f) << "triangle " << i / 3;
    }
}

TEST(PartMeshTest, BlocksFaceOutWhateverTheOrderAndSlantOfTheirCorners) {
    // A cabin leaning in and back, its corners as given and mirrored (which reverses each ring).
    const PartMesh::Corners cabin = {glm::vec3(-0.9f, 0.9f, -1.2f), glm::vec3(0.9f, 0.9f, -1.2f),
                                     glm::vec3(0.9f, 0.9f, 0.85f),  glm::vec3(-0.9f, 0.9f, 0.85f),
                                     glm::vec3(-0.7f, 1.4f, -0.8f), glm::vec3(0.7f, 1.4f, -0.8f),
                                     glm::vec3(0.7f, 1.4f, 0.3f),   glm::vec3(-0.7f, 1.4f, 0.3f)};
    PartMesh::Corners mirrored = cabin;
    for (glm::vec3& corner : mirrored) {
        corner.x = -corner.x;
    }
    // The third block's first point is larger than its second in every coordinate, so reversed
    // input is covered too.
    for (const auto& corners : {cabin, mirrored, PartMesh::BoxCorners({1, 2, 3}, {-1, 0, 0})}) {
        glm::vec3 middle(0.0f);
        for (const glm::vec3& corner : corners) {
            // The mean of the eight corners lies inside a convex block, even a slanted one.
            middle += corner / 8.0f;
        }
        const auto mesh = PartMesh::BlockMesh(corners);
        // Six sides of two triangles each.
        EXPECT_EQ(mesh->triangleCount(), 12u);
        ExpectFacingOut(*mesh, middle);
    }
}

TEST(PartMeshTest, PartsJoinIntoOneSubMeshCarryingTheirColours) {
    const glm::vec4 red{1, 0, 0, 1};
    const glm::vec4 blue{0, 0, 1, 1};
    PartMesh parts;
    EXPECT_TRUE(parts.empty());
    parts.Box({0, 0, 0}, {1, 1, 1}, red);
    // A slanted bar from one point to another, as long and as thick as asked.
    parts.Bar({2, 0, 0}, {3, 1, 0}, 0.1f, blue);
    const auto mesh = parts.Take();
    EXPECT_TRUE(parts.empty()) << "ready for the next model";
    EXPECT_EQ(mesh->subMeshCount(), 1);
    ASSERT_EQ(mesh->colors.size(), mesh->vertexCount());
    int reds = 0;
    int blues = 0;
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        // The box ends at x = 1 and the bar starts near x = 2, so 1.5 parts their vertices.
        const bool bar = mesh->positions[i].x > 1.5f;
        EXPECT_EQ(mesh->colors[i], bar ? blue : red) << i;
        (bar ? blues : reds) += 1;
    }
    // A bar is a block as well, so it has as many vertices as the box.
    EXPECT_EQ(reds, blues);
    // The bar rises at 45 degrees, so its half thickness of 0.05 reaches 0.05 * sqrt(0.5), about
    // 0.035, past its end point both upwards and sideways: the top is at about 1.035 and the right
    // edge at about 3.035.
    EXPECT_NEAR(mesh->boundsMax().y, 1.0f + 0.05f * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(mesh->boundsMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh->boundsMax().x, 3.0f + 0.05f * std::sqrt(0.5f), 1e-4f);
}

}  // namespace
