#include "app/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/gl/GlFramebuffer.h"
#include "app/gl/GlStreamBuffer.h"
#include "app/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::MeshRenderer;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// One window and renderer for the suite: a context is slow to make on the software renderer.
// Without a display, SDL's offscreen driver still gives Mesa's software OpenGL.
class GlRendererTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps blocks it never frees and is unloaded before the leak
        // check, which then cannot tell its blocks from ours; the plain build runs these.
        skipReason_ = new std::string("the GL driver's own blocks fail the leak check");
        return;
#endif
        if (Window::NoDisplayConfigured()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        std::string error;
        bool noDisplay = false;
        window_ = Window::Open({.width = kWidth, .height = kHeight}, &error, &noDisplay).release();
        if (window_ == nullptr) {
            skipReason_ = new std::string("no OpenGL context: " + error);
            return;
        }
        renderer_ = new GlRenderer();
        target_ = new GlFramebuffer();
        if (!renderer_->Initialize(&error) || !target_->Create(kWidth, kHeight, &error)) {
            skipReason_ = new std::string("no renderer: " + error);
        }
    }
    static void TearDownTestSuite() {
        delete target_;
        delete renderer_;
        delete window_;
        delete skipReason_;
        target_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        skipReason_ = nullptr;
    }

    void SetUp() override {
        if (skipReason_ != nullptr) {
            GTEST_SKIP() << *skipReason_;
        }
        EngineTest::SetUp();
        engine::Overlay::Reset();
        engine::RenderSettings::Reset();
        GameObject* eye = GameObject::Create("Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({0, 6, -12});
        eye->transform().SetEulerAngles({20, 0, 0});
        eye->AddComponent<engine::Camera>()->farClipPlane = 200.0f;
        GameObject::Create("Sun")->transform().SetEulerAngles({50, -35, 0});
        GameObject::Find("Sun")->AddComponent<engine::Light>();
        street = GameObject::Create("Street");
    }
    void TearDown() override {
        engine::Overlay::Reset();
        engine::RenderSettings::Reset();
        EngineTest::TearDown();
    }

    MeshRenderer* Box(glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        GameObject* object = GameObject::Create("Piece");
        object->transform().SetParent(&street->transform(), false);
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = engine::MeshBuilder::Box(size);
        renderer->materials.push_back(std::make_shared<engine::Material>("Piece", color));
        return renderer;
    }
    // A ground, a row of houses in varied colours on each side, and a few behind the camera.
    void BuildStreet() {
        Box({0, -0.05f, 20}, {30, 0.1f, 60}, {0.3f, 0.55f, 0.3f, 1});
        for (int i = 0; i < 8; ++i) {
            const float z = static_cast<float>(i) * 6.0f;
            const glm::vec4 color(0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.7f, 1.0f);
            Box({-6, 2, z}, {3, 4 + static_cast<float>(i % 3), 4}, color);
            Box({6, 1.5f, z + 3}, {3, 3, 4}, color * glm::vec4(0.7f, 0.9f, 1.1f, 1.0f));
        }
        for (int i = 0; i < 3; ++i) {
            Box({static_cast<float>(i) * 3.0f, 1, -30}, {1, 1, 1}, {1, 0, 0, 1});
        }
    }

    static std::vector<uint8_t> Draw() {
        target_->Bind();
        renderer_->Render(kWidth, kHeight);
        std::vector<uint8_t> pixels = target_->ReadPixels();
        GlFramebuffer::BindDefault();
        return pixels;
    }

    static GlRenderer& renderer() {
        return *renderer_;
    }

    GameObject* street = nullptr;

private:
    static inline Window* window_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline GlFramebuffer* target_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};

}  // namespace

TEST_F(GlRendererTest, CountsEveryDrawAndWhatTheCameraCouldNotSee) {
    BuildStreet();
    Draw();
    // The ground and sixteen houses; the three boxes behind the camera are culled.
    EXPECT_EQ(renderer().lastFrame().drawCalls, 17);
    EXPECT_EQ(renderer().lastFrame().culled, 3);

    // The overlay's quads go in one draw per texture: rects, an empty clip and more rects are
    // one draw, the text another.
    engine::Overlay::AddDrawer([](engine::OverlayPainter& painter) {
        painter.DrawRect({10, 10, 50, 20}, {1, 0, 0, 1});
        painter.PushClip({0, 0, 100, 100});
        painter.PopClip();
        painter.DrawRect({10, 40, 50, 20}, {0, 1, 0, 1});
        painter.DrawText("42", {10, 70, 80, 30}, 20.0f, {1, 1, 1, 1});
    });
    Draw();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 17 + 2);
}

TEST_F(GlRendererTest, AJoinedStreetLooksAsItDidInFewerDraws) {
    BuildStreet();
    const std::vector<uint8_t> before = Draw();
    const int drawsBefore = renderer().lastFrame().drawCalls;

    const engine::StaticBatcher::Result joined =
        engine::StaticBatcher::Combine(*street, {24.0f, 24.0f});
    EXPECT_EQ(joined.sources, 20);
    const std::vector<uint8_t> after = Draw();
    EXPECT_LT(renderer().lastFrame().drawCalls, drawsBefore / 2);

    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    int distinct = 0;
    for (size_t i = 0; i < before.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(before[i + c]) - int(after[i + c])));
        }
        differing += worst > 2 ? 1 : 0;
        distinct += before[i] != before[0] || before[i + 1] != before[1] ? 1 : 0;
    }
    // A picture of the street, not of the sky alone.
    EXPECT_GT(distinct, kWidth * kHeight / 4);
    // Only rounding: a few pixels along edges at most.
    EXPECT_LE(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}

TEST_F(GlRendererTest, StreamBufferKeepsItsStorageUnlessItMustGrow) {
    GlStreamBuffer buffer;
    buffer.Create();
    std::vector<uint8_t> data(200000, 7);
    buffer.Write(data.data(), 1000);
    const size_t first = buffer.capacity();
    EXPECT_GE(first, 1000u);
    for (size_t bytes : {size_t{10}, size_t{1000}, first}) {
        buffer.Write(data.data(), bytes);
        EXPECT_EQ(buffer.capacity(), first);
    }
    buffer.Write(data.data(), first + 1);
    EXPECT_GE(buffer.capacity(), first * 2);
    buffer.Write(data.data(), data.size());
    EXPECT_GE(buffer.capacity(), data.size());
}
