#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

using engine::Mesh;
using engine::MeshBuilder;

namespace {

struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    int vertices;   // -1: not checked
    int triangles;  // -1: not checked
    float volume;   // enclosed volume; 0 for flat shapes
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

const float kPi = glm::pi<float>();

const Shape kShapes[] = {
    {"Box",
     [] {
         return MeshBuilder::Box({2, 3, 4});
     },
     24, 12, 24.0f},
    {"Plane", [] { return MeshBuilder::Plane(4, 6, 2, 3); }, 12, 12, 0.0f},
    {"Quad", [] { return MeshBuilder::Quad(2, 1); }, 4, 2, 0.0f},
    {"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 24); }, 100, 96, kPi * 0.25f * 2.0f},
    {"Sphere", [] { return MeshBuilder::Sphere(1.0f, 24, 16); }, 425, 720, 4.0f / 3.0f * kPi},
    {"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 24, 8); }, 450, 768,
     4.0f / 3.0f * kPi * 0.125f + kPi * 0.25f * 2.0f},
    {"RoundedBox",
     [] {
         return MeshBuilder::RoundedBox({2, 1, 3}, 0.25f, 4);
     },
     -1, -1,
     // The inner box grown by the radius: faces, quarter cylinders along edges, corner spheres.
     1.5f * 0.5f * 2.5f + 2 * 0.25f * (1.5f * 0.5f + 0.5f * 2.5f + 1.5f * 2.5f) +
         kPi * 0.0625f * (1.5f + 0.5f + 2.5f) + 4.0f / 3.0f * kPi * 0.015625f},
    {"RoundedBoxFullyRound",
     [] {
         return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 6);
     },
     -1, -1, 4.0f / 3.0f * kPi * 0.125f},
};

glm::vec3 TriangleCross(const Mesh& m, size_t t) {
    const glm::vec3& a = m.positions[m.indices[t * 3]];
    return glm::cross(m.positions[m.indices[t * 3 + 1]] - a, m.positions[m.indices[t * 3 + 2]] - a);
}

// Positions rounded so that seam vertices with their own copies compare equal.
std::tuple<long, long, long> Key(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class MeshBuilderShapes : public ::testing::TestWithParam<Shape> {};
// The closed ones, all convex.
class MeshBuilderSolids : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(MeshBuilderShapes, HaveConsistentArraysAndExpectedCounts) {
    const Shape& shape = GetParam();
    auto mesh = shape.build();
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
    EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
    if (shape.vertices >= 0) {
        EXPECT_EQ(mesh->vertexCount(), static_cast<size_t>(shape.vertices));
        EXPECT_EQ(mesh->triangleCount(), static_cast<size_t>(shape.triangles));
    }
    EXPECT_GT(mesh->triangleCount(), 0u);
}

TEST_P(MeshBuilderShapes, NormalsAreUnitLengthAndTrianglesFaceTheirNormals) {
    auto mesh = GetParam().build();
    for (const glm::vec3& n : mesh->normals) {
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        const glm::vec3 cross = TriangleCross(*mesh, t);
        ASSERT_GT(glm::length(cross), 0.0f) << "degenerate triangle " << t;
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& n = mesh->normals[mesh->indices[t * 3 + static_cast<size_t>(k)]];
            ASSERT_GT(glm::dot(glm::normalize(cross), n), 0.0f) << "triangle " << t;
        }
    }
}

TEST_P(MeshBuilderSolids, HaveOutwardNormals) {
    auto mesh = GetParam().build();
    const glm::vec3 centre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        ASSERT_GT(glm::dot(mesh->normals[i], mesh->positions[i] - centre), 0.0f) << "vertex " << i;
    }
}

// A closed surface with consistent winding uses every edge once in each direction; its signed
// volume is then positive (outward) and close to the shape's volume.
TEST_P(MeshBuilderSolids, AreWatertightAndEncloseTheirVolume) {
    const Shape& shape = GetParam();
    auto mesh = shape.build();
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    float volume = 0.0f;
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& a = mesh->positions[mesh->indices[t * 3 + static_cast<size_t>(k)]];
            const glm::vec3& b =
                mesh->positions[mesh->indices[t * 3 + static_cast<size_t>((k + 1) % 3)]];
            edges[{Key(a), Key(b)}]++;
        }
        const glm::vec3& a = mesh->positions[mesh->indices[t * 3]];
        const glm::vec3& b = mesh->positions[mesh->indices[t * 3 + 1]];
        const glm::vec3& c = mesh->positions[mesh->indices[t * 3 + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << "an edge has no partner: surface has a hole";
        ASSERT_EQ(count, reverse->second) << "winding flips between neighbours";
    }
    EXPECT_NEAR(volume, shape.volume, shape.volume * 0.03f);
}

std::vector<Shape> Solids() {
    std::vector<Shape> result;
    for (const Shape& s : kShapes) {
        if (s.volume > 0.0f) {
            result.push_back(s);
        }
    }
    return result;
}

INSTANTIATE_TEST_SUITE_P(All, MeshBuilderShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Closed, MeshBuilderSolids, ::testing::ValuesIn(Solids()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MeshBuilder, FlatShapesFaceTheDocumentedWay) {
    auto plane = MeshBuilder::Plane(2, 2, 3, 3);
    for (const glm::vec3& n : plane->normals) {
        EXPECT_EQ(n, glm::vec3(0, 1, 0));
    }
    auto quad = MeshBuilder::Quad(2, 1);
    for (size_t t = 0; t < quad->triangleCount(); ++t) {
        EXPECT_LT(TriangleCross(*quad, t).z, 0.0f);
    }
    EXPECT_EQ(quad->boundsMin(), glm::vec3(-1.0f, -0.5f, 0.0f));
    EXPECT_EQ(quad->boundsMax(), glm::vec3(1.0f, 0.5f, 0.0f));
}

TEST(MeshBuilder, RoundedBoxKeepsItsSizeAndClampsTheRadius) {
    auto rounded = MeshBuilder::RoundedBox({2, 1, 3}, 5.0f, 3);
    EXPECT_NEAR(rounded->boundsMax().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rounded->boundsMax().y, 0.5f, 1e-5f);
    EXPECT_NEAR(rounded->boundsMax().z, 1.5f, 1e-5f);
    EXPECT_EQ(rounded->Validate(), "");
    // No rounding is a plain box.
    EXPECT_EQ(MeshBuilder::RoundedBox({1, 1, 1}, 0.0f)->vertexCount(), 24u);
}

TEST(Mesh, AppendKeepsPartsAsSubMeshesAndMirroredPartsFacingOut) {
    Mesh combined;
    combined.Append(*MeshBuilder::Box());
    // A mirrored copy (as for the other side of a symmetric model).
    combined.Append(*MeshBuilder::Box(),
                    glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 0}), {-1, 1, 1}));
    EXPECT_EQ(combined.Validate(), "");
    ASSERT_EQ(combined.subMeshCount(), 2);
    EXPECT_EQ(combined.GetSubMesh(1).indexStart, 36u);
    EXPECT_EQ(combined.GetSubMesh(1).indexCount, 36u);
    for (size_t t = 0; t < combined.triangleCount(); ++t) {
        const glm::vec3 n = combined.normals[combined.indices[t * 3]];
        ASSERT_GT(glm::dot(TriangleCross(combined, t), n), 0.0f) << "triangle " << t;
    }
}

TEST(Mesh, ValidateNamesTheProblem) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.indices = {0, 1, 3};
    EXPECT_EQ(mesh.Validate(), "an index is out of range");
    mesh.indices = {0, 1};
    EXPECT_EQ(mesh.Validate(), "index count is not a multiple of 3");
    mesh.indices = {0, 1, 2};
    mesh.normals = {{0, 0, 1}};
    EXPECT_EQ(mesh.Validate(), "normals do not match the vertex count");
}

TEST(Mesh, RevisionChangesOnEditAndIsNeverShared) {
    Mesh a;
    const uint64_t before = a.revision();
    a.MarkChanged();
    EXPECT_NE(a.revision(), before);
    Mesh b(a);
    EXPECT_NE(b.revision(), a.revision());
}
