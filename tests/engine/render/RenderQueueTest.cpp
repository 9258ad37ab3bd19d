#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewCuller.h"

using engine::Camera;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::RenderQueue;

namespace {

class RenderQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RenderSettings::Reset();
        camera = GameObject::Create("Eye")->AddComponent<Camera>();
        camera->farClipPlane = 200.0f;
    }

    // A unit box `z` ahead of the camera.
    MeshRenderer* Box(const std::string& name, float z, std::shared_ptr<Material> material) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({0, 0, z});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = MeshBuilder::Box();
        renderer->materials.push_back(std::move(material));
        return renderer;
    }
    static std::shared_ptr<Material> Plain(float alpha = 1.0f) {
        return std::make_shared<Material>("Plain", glm::vec4(1, 1, 1, alpha));
    }
    static std::shared_ptr<Material> Textured(std::shared_ptr<engine::Texture> texture) {
        auto material = Plain();
        material->SetMainTexture(std::move(texture));
        return material;
    }
    static std::vector<std::string> Names(const std::vector<RenderQueue::Item>& items) {
        std::vector<std::string> names;
        for (const RenderQueue::Item& item : items) {
            names.push_back(item.renderer->gameObject().name);
        }
        return names;
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RenderQueueTest, OpaqueGoesByShaderStateThenFrontToBackAndGlassFarToNear) {
    auto bricks = std::make_shared<engine::Texture>(2, 2);
    Box("far", 40, Plain());
    Box("near", 5, Plain());
    Box("bricks far", 30, Textured(bricks));
    Box("middle", 20, Plain());
    Box("bricks near", 10, Textured(bricks));
    Box("glass near", 8, Plain(0.5f));
    Box("glass far", 25, Plain(0.5f));
    Box("sign", 3, Plain())->material()->unlit = true;

    RenderQueue queue;
    queue.Build(*camera);
    EXPECT_EQ(
        Names(queue.opaque()),
        (std::vector<std::string>{"near", "middle", "far", "bricks near", "bricks far", "sign"}));
    EXPECT_EQ(Names(queue.transparent()), (std::vector<std::string>{"glass far", "glass near"}));
    EXPECT_EQ(queue.culled(), 0);
    EXPECT_NEAR(queue.opaque().front().distance, 5.0f, 1e-4f);
}

// Parts laid flush against each other (a tyre's face on the body's side) count on the later part
// drawing over the earlier one, whatever their distances.
TEST_F(RenderQueueTest, PartsOfOnePieceKeepTheirOrderAndPiecesGoFrontToBack) {
    GameObject* pool = GameObject::Create("Pool");
    auto part = [&](GameObject& parent, const std::string& name, glm::vec3 local) {
        MeshRenderer* r = Box(name, 0, Plain());
        r->transform().SetParent(&parent.transform(), false);
        r->transform().SetLocalPosition(local);
        return &r->gameObject();
    };
    GameObject* far = GameObject::Create("Far Car");
    far->transform().SetParent(&pool->transform(), false);
    far->transform().SetLocalPosition({0, 0, 30});
    part(*far, "far body", {0, 0, 1});
    part(*part(*far, "far wheel", {0, 0, -2}), "far hub", {0, 0, -0.5f});
    GameObject* near = GameObject::Create("Near Car");
    near->transform().SetParent(&pool->transform(), false);
    near->transform().SetLocalPosition({0, 0, 10});
    part(*near, "near body", {0, 0, 1});
    part(*near, "near tyre", {0, 0, -2});

    RenderQueue queue;
    queue.Build(*camera);
    EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"near body", "near tyre", "far body",
                                                               "far wheel", "far hub"}));
}

TEST_F(RenderQueueTest, LeavesOutWhatCannotShowAndCountsWhatTheCullerRemoved) {
    Box("seen", 10, Plain());
    Box("behind", -10, Plain());
    Box("beyond the far plane", 300, Plain());
    Box("disabled", 10, Plain())->SetEnabled(false);
    Box("no materials", 10, nullptr)->materials.clear();
    Box("empty mesh", 10, Plain())->mesh = std::make_shared<engine::Mesh>();
    MeshRenderer* hidden = Box("inactive", 10, Plain());
    hidden->gameObject().SetActive(false);

    RenderQueue queue;
    queue.Build(*camera);
    EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"seen"}));
    EXPECT_EQ(queue.culled(), 2);

    // A moved object is culled where it stands now.
    GameObject::Find("behind")->transform().SetPosition({0, 0, 15});
    queue.Build(*camera);
    EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"seen", "behind"}));
    EXPECT_EQ(queue.culled(), 1);
}

TEST_F(RenderQueueTest, ASteadySceneReusesTheListsFromFrameToFrame) {
    for (int i = 0; i < 20; ++i) {
        Box("box", 5.0f + static_cast<float>(i), Plain(i % 4 == 0 ? 0.5f : 1.0f));
    }
    RenderQueue queue;
    queue.Build(*camera);
    const auto* opaque = queue.opaque().data();
    const auto* transparent = queue.transparent().data();
    for (int frame = 0; frame < 3; ++frame) {
        camera->transform().SetPosition({0, 0, static_cast<float>(-frame)});
        queue.Build(*camera);
        EXPECT_EQ(queue.opaque().data(), opaque);
        EXPECT_EQ(queue.transparent().data(), transparent);
        EXPECT_EQ(queue.opaque().size(), 15u);
    }
}

TEST_F(RenderQueueTest, CastersAreTheOpaqueRenderersTheShadowSeesWhetherTheCameraDoesOrNot) {
    Box("seen", 10, Plain());
    Box("behind the camera", -10, Plain());
    Box("glass", 12, Plain(0.5f));
    Box("car", 14, Plain())->materials.push_back(Plain(0.5f));
    Box("out of the shadow", 150, Plain());
    // The shadow's view: a box from -50 to 50 along Z around the origin.
    engine::ViewCuller shadow;
    shadow.Set(glm::orthoLH_NO(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f), glm::vec3(0.0f),
               -1.0f);
    engine::ViewCuller view;
    view.Set(*camera);

    RenderQueue queue;
    queue.Build(view, camera->transform().position(), &shadow);
    // A car's glass does not keep its body from casting.
    EXPECT_EQ(Names(queue.casters()),
              (std::vector<std::string>{"seen", "behind the camera", "car"}));
    EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"seen", "out of the shadow"}));
    EXPECT_EQ(queue.culled(), 1);
    // Without a shadow's view there are none.
    queue.Build(view, camera->transform().position(), nullptr);
    EXPECT_TRUE(queue.casters().empty());
}
