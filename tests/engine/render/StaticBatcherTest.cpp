#include "engine/render/StaticBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::StaticBatcher;

namespace {

const glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kGreen{0.1f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};
constexpr glm::vec2 kCell{10.0f, 10.0f};

class StaticBatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("District");
    }

    // A box piece under `parent` (the root unless given).
    MeshRenderer* Piece(const std::string& name, glm::vec3 position, glm::vec3 size,
                        glm::vec4 color, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&(parent != nullptr ? parent : root)->transform(), false);
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = MeshBuilder::Box(size);
        renderer->materials.push_back(std::make_shared<Material>(name, color));
        return renderer;
    }

    // The renderers the batcher made: enabled ones directly under the root.
    std::vector<MeshRenderer*> Batches() const {
        std::vector<MeshRenderer*> result;
        for (MeshRenderer* r : MeshRenderer::Enabled()) {
            if (r->transform().parent() == &root->transform() &&
                r->gameObject().name == "Static Batch") {
                result.push_back(r);
            }
        }
        return result;
    }

    static bool HasColor(const Mesh& mesh, const glm::vec4& color) {
        return std::any_of(mesh.colors.begin(), mesh.colors.end(), [&](const glm::vec4& c) {
            return glm::all(glm::lessThan(glm::abs(c - color), glm::vec4(1e-6f)));
        });
    }

    GameObject* root = nullptr;
};

}  // namespace

TEST_F(StaticBatcherTest, JoinsPlainPiecesOfACellIntoOneMeshKeepingTheirColours) {
    MeshRenderer* red = Piece("Red", {2, 0, 2}, {1, 1, 1}, kRed);
    MeshRenderer* green = Piece("Green", {6, 3, 5}, {2, 1, 1}, kGreen);
    MeshRenderer* blue = Piece("Blue", {15, 0, 2}, {1, 1, 1}, kBlue);     // the next cell along X
    MeshRenderer* road = Piece("Road", {5, 0, 0}, {40, 0.1f, 4}, kBlue);  // wider than a cell
    green->gameObject().AddComponent<engine::BoxCollider>()->size = {2, 1, 1};

    const StaticBatcher::Result result = StaticBatcher::Combine(*root, kCell);
    EXPECT_EQ(result.sources, 4);
    EXPECT_EQ(result.batches, 3);
    for (MeshRenderer* source : {red, green, blue, road}) {
        EXPECT_FALSE(source->enabled()) << source->gameObject().name;
    }
    // A collider stays where it was: only the drawing moved.
    EXPECT_TRUE(green->gameObject().GetComponent<engine::BoxCollider>()->isActiveAndEnabled());

    const std::vector<MeshRenderer*> batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    const Mesh& first = *batches[0]->mesh;
    EXPECT_EQ(first.vertexCount(), red->mesh->vertexCount() + green->mesh->vertexCount());
    // The taller piece first: what is drawn first spares the shading of what it hides.
    EXPECT_EQ(first.colors.front(), kGreen);
    EXPECT_EQ(first.subMeshCount(), 1);
    EXPECT_TRUE(HasColor(first, kRed));
    EXPECT_TRUE(HasColor(first, kGreen));
    // The colour moved into the vertices; the material adds nothing.
    ASSERT_EQ(batches[0]->materials.size(), 1u);
    EXPECT_EQ(batches[0]->material()->color(), glm::vec4(1.0f));
    EXPECT_FALSE(batches[0]->material()->unlit);
    EXPECT_TRUE(first.Validate().empty()) << first.Validate();
    // Each joined mesh stands at its centre, where the renderer measures its distance from.
    const glm::vec3 at = batches[0]->transform().position();
    EXPECT_EQ(at, glm::vec3(4.25f, 1.5f, 3.5f));
    EXPECT_EQ(at + first.boundsMin(), glm::vec3(1.5f, -0.5f, 1.5f));
    EXPECT_EQ(at + first.boundsMax(), glm::vec3(7.0f, 3.5f, 5.5f));
    EXPECT_EQ(batches[1]->mesh->vertexCount(), blue->mesh->vertexCount());
    EXPECT_EQ(batches[2]->transform().position().x + batches[2]->mesh->boundsMax().x, 25.0f);
}

// The triangles come out where the sources drew them, facing the same way, whatever the poses:
// the root's own, turned, scaled and mirrored pieces.
TEST_F(StaticBatcherTest, TrianglesKeepTheirWorldPlaceAndFacing) {
    root->transform().SetPosition({100, 2, -50});
    root->transform().SetEulerAngles({0, 30, 0});
    GameObject* group = GameObject::Create("Group");
    group->transform().SetParent(&root->transform(), false);
    group->transform().SetLocalScale({2, 1, 1});
    Piece("Turned", {1, 0, 1}, {1, 2, 3}, kRed, group)
        ->transform()
        .SetLocalEulerAngles({10, 45, 0});
    Piece("Mirrored", {3, 0, 1}, {1, 1, 1}, kGreen, group)->transform().SetLocalScale({-1, 1, 1});

    // Every source triangle's world corners and outward normal, to find again after joining.
    struct Triangle {
        glm::vec3 a, b, c;
    };
    std::vector<Triangle> before;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 m = r->transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            auto at = [&](size_t k) {
                return glm::vec3(m * glm::vec4(mesh.positions[mesh.indices[i + k]], 1.0f));
            };
            before.push_back({at(0), at(1), at(2)});
        }
    }
    ASSERT_EQ(StaticBatcher::Combine(*root, kCell).batches, 1);
    const MeshRenderer* joined = Batches().at(0);
    const glm::mat4 m = joined->transform().localToWorldMatrix();
    const Mesh& mesh = *joined->mesh;
    ASSERT_EQ(mesh.indices.size(), before.size() * 3);
    const auto near = [](glm::vec3 p, glm::vec3 q) { return glm::distance(p, q) < 1e-3f; };
    for (size_t t = 0; t < before.size(); ++t) {
        auto at = [&](size_t k) {
            return glm::vec3(m * glm::vec4(mesh.positions[mesh.indices[t * 3 + k]], 1.0f));
        };
        const glm::vec3 a = at(0), b = at(1), c = at(2);
        // The same corners, possibly two of them swapped to keep the winding outward.
        const bool found = std::any_of(before.begin(), before.end(), [&](const Triangle& want) {
            return near(a, want.a) &&
                   ((near(b, want.b) && near(c, want.c)) || (near(b, want.c) && near(c, want.b)));
        });
        EXPECT_TRUE(found) << t;
        // Outward: the winding agrees with the stored normal, as the shader will turn it.
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 normal =
            glm::transpose(glm::inverse(glm::mat3(m))) * mesh.normals[mesh.indices[t * 3]];
        EXPECT_GT(glm::dot(face, normal), 0.0f) << t;
    }
}

TEST_F(StaticBatcherTest, LeavesAloneWhatMayMoveSwitchOrBeLookedUp) {
    GameObject* moving = GameObject::Create("Barrier");
    moving->transform().SetParent(&root->transform(), false);
    moving->AddComponent<Recorder>();
    struct Left {
        const char* why;
        MeshRenderer* renderer;
    };
    const std::vector<Left> left = {
        {"a behaviour on its object",
         [&] {
             MeshRenderer* r = Piece("Sign", {1, 0, 1}, {1, 1, 1}, kRed);
             r->gameObject().AddComponent<Recorder>();
             return r;
         }()},
        {"a behaviour above it", Piece("Boom", {1, 0, 1}, {1, 1, 1}, kRed, moving)},
        {"a rigidbody",
         [&] {
             MeshRenderer* r = Piece("Crate", {1, 0, 1}, {1, 1, 1}, kRed);
             r->gameObject().AddComponent<engine::Rigidbody>();
             return r;
         }()},
        {"see-through", Piece("Glass", {1, 0, 1}, {1, 1, 1}, {1, 1, 1, 0.4f})},
        {"switched off",
         [&] {
             MeshRenderer* r = Piece("Off", {1, 0, 1}, {1, 1, 1}, kRed);
             r->SetEnabled(false);
             return r;
         }()},
        {"inactive",
         [&] {
             MeshRenderer* r = Piece("Stored", {1, 0, 1}, {1, 1, 1}, kRed);
             r->gameObject().SetActive(false);
             return r;
         }()},
        {"a broken mesh",
         [&] {
             MeshRenderer* r = Piece("Broken", {1, 0, 1}, {1, 1, 1}, kRed);
             r->mesh->indices.push_back(9999);
             return r;
         }()},
    };
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    auto* outside = elsewhere->AddComponent<MeshRenderer>();
    outside->mesh = MeshBuilder::Box();
    outside->materials.push_back(std::make_shared<Material>("Outside", kRed));

    std::vector<bool> enabledBefore;
    for (const Left& l : left) {
        enabledBefore.push_back(l.renderer->enabled());
    }

    const StaticBatcher::Result result = StaticBatcher::Combine(*root, kCell);
    EXPECT_EQ(result.sources, 0);
    EXPECT_EQ(result.batches, 0);
    EXPECT_TRUE(Batches().empty());
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].renderer->enabled(), enabledBefore[i]) << left[i].why;
    }
    EXPECT_TRUE(outside->isActiveAndEnabled());
}

TEST_F(StaticBatcherTest, TexturedPiecesShareAMeshOnlyWithTheirOwnMaterial) {
    auto bricks = std::make_shared<Material>("Bricks");
    bricks->SetMainTexture(std::make_shared<engine::Texture>(2, 2));
    for (float x : {1.0f, 3.0f}) {
        Piece("Wall", {x, 0, 1}, {1, 1, 1}, kRed)->materials = {bricks};
    }
    auto otherBricks = std::make_shared<Material>(*bricks);
    Piece("Other wall", {5, 0, 1}, {1, 1, 1}, kRed)->materials = {otherBricks};
    MeshRenderer* sign = Piece("Sign", {7, 0, 1}, {1, 1, 1}, kBlue);
    sign->material()->unlit = true;
    Piece("Kerb", {8, 0, 1}, {1, 1, 1}, kGreen);

    EXPECT_EQ(StaticBatcher::Combine(*root, kCell).batches, 4);
    std::vector<const Material*> materials;
    for (MeshRenderer* b : Batches()) {
        materials.push_back(b->material());
    }
    ASSERT_EQ(materials.size(), 4u);
    // In order of first use: the shared brick material, the copy, the unlit sign, the kerb.
    EXPECT_EQ(materials[0], bricks.get());
    EXPECT_EQ(Batches()[0]->mesh->vertexCount(), 48u);
    EXPECT_EQ(materials[1], otherBricks.get());
    EXPECT_TRUE(materials[2]->unlit);
    EXPECT_FALSE(materials[3]->unlit);
    // Textured pieces keep their vertex colours: the material's colour still applies.
    EXPECT_TRUE(HasColor(*Batches()[0]->mesh, glm::vec4(1.0f)));
}

TEST_F(StaticBatcherTest, ACellOfNoSizeJoinsNothing) {
    MeshRenderer* piece = Piece("Kerb", {1, 0, 1}, {1, 1, 1}, kGreen);
    for (const glm::vec2 cell : {glm::vec2(0.0f, 10.0f), glm::vec2(10.0f, -1.0f)}) {
        EXPECT_EQ(StaticBatcher::Combine(*root, cell).batches, 0);
    }
    EXPECT_TRUE(piece->enabled());
}

// The shader reads these flags per material, so a plain batch may only hold pieces that agree on
// them; and sway grows with the height above the mesh's origin, which must stay where it was.
TEST_F(StaticBatcherTest, PlainPiecesJoinOnlyWithPiecesOfTheSameLookFlags) {
    Piece("Kerb", {1, 0, 1}, {1, 1, 1}, kRed);
    Piece("Other kerb", {2, 0, 1}, {1, 1, 1}, kGreen);
    Piece("Road", {3, 0, 1}, {1, 1, 1}, kBlue)->material()->snowFree = true;
    Piece("Other road", {4, 0, 1}, {1, 1, 1}, kRed)->material()->snowFree = true;
    Piece("Crown", {5, 3, 1}, {1, 1, 1}, kGreen)->material()->sway = 0.1f;
    Piece("Other crown", {6, 3, 1}, {1, 1, 1}, kGreen)->material()->sway = 0.1f;
    Piece("Stiffer crown", {7, 3, 1}, {1, 1, 1}, kGreen)->material()->sway = 0.05f;
    Piece("Higher crown", {8, 5, 1}, {1, 1, 1}, kGreen)->material()->sway = 0.1f;
    MeshRenderer* lamp = Piece("Lamp", {9, 0, 1}, {1, 1, 1}, kRed);
    lamp->material()->SetColor(Material::kEmissionColor, {1, 1, 0.8f, 1});

    EXPECT_EQ(StaticBatcher::Combine(*root, kCell).batches, 6);
    struct Expected {
        size_t vertices;
        bool snowFree;
        float sway;
    };
    // In order of first use, highest tops first.
    const Expected expected[] = {{24, false, 0.1f}, {48, false, 0.1f}, {24, false, 0.05f},
                                 {48, false, 0.0f}, {48, true, 0.0f},  {24, false, 0.0f}};
    const std::vector<MeshRenderer*> batches = Batches();
    ASSERT_EQ(batches.size(), std::size(expected));
    for (size_t i = 0; i < batches.size(); ++i) {
        const Material& material = *batches[i]->material();
        EXPECT_EQ(batches[i]->mesh->vertexCount(), expected[i].vertices) << i;
        EXPECT_EQ(material.snowFree, expected[i].snowFree) << i;
        EXPECT_EQ(material.sway, expected[i].sway) << i;
    }
    // Swaying meshes stand at their pieces' height, so each vertex keeps its height above it.
    EXPECT_FLOAT_EQ(batches[0]->transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(batches[1]->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(batches[1]->mesh->boundsMin().y, -0.5f);
    // The glowing lamp keeps its own material.
    EXPECT_EQ(batches[5]->material(), lamp->material());
}
