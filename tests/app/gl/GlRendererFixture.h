/*
 * Gives renderer tests a ready scene and a way to read the drawn colour at a world point. SetUp
 * resets the global overlay, settings and quality, then makes a main camera, a sun and an empty
 * street object that Box hangs its pieces on. Draw renders into the suite's off-screen target and
 * returns its pixels, which ColorAt looks up through the camera. Window and renderer are shared by
 * the whole suite, so any state a test leaves in the renderer itself lasts until SetUp sets it
 * again.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "tests/app/gl/GlTestContext.h"
#include "tests/engine/EngineFixture.h"

// The target, the render call and the pixel arithmetic all use this size, so they have to stay in
// step.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// One window and renderer for the suite (GlTestContext).
// Tests start at High quality (shadows, multisampling) with the default look of RenderSettings.
class GlRendererTest : public EngineTest {
protected:
    using Context = GlTestContext<kWidth, kHeight>;

    static void SetUpTestSuite() { Context::Open(); }
    static void TearDownTestSuite() { Context::Close(); }

    // Nothing of the scene exists if there is no context: the skip returns first, and the test
    // body does not run.
    void SetUp() override {
        if (Context::skipReason() != nullptr) {
            GTEST_SKIP() << *Context::skipReason();
        }
        EngineTest::SetUp();
        // Multisampling is tested on the CPU driver too.
        renderer().SetSoftwareDriver(false);
        engine::Overlay::Reset();
        engine::RenderSettings::Reset();
        engine::RenderQuality::SetCurrent(engine::RenderQuality::Level::High);
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->tag = "MainCamera";
        // From 6 m up and pitched 20 degrees down, the view's centre meets the ground 6 / tan 20,
        // about 16.5 m ahead, near z = 4.5. Most tests place their pieces around there.
        eye->transform().SetPosition({0, 6, -12});
        eye->transform().SetEulerAngles({20, 0, 0});
        eye->AddComponent<engine::Camera>()->farClipPlane = 200.0f;
        engine::GameObject::Create("Sun")->transform().SetEulerAngles({50, -35, 0});
        engine::GameObject::Find("Sun")->AddComponent<engine::Light>();
        // Stays at the origin without rotation, so the local positions given to Box are world
        // positions as well.
        street = engine::GameObject::Create("Street");
    }
    // The settings are global, so they are put back here too, for suites that do not use this
    // fixture.
    void TearDown() override {
        engine::Overlay::Reset();
        engine::RenderSettings::Reset();
        engine::RenderQuality::SetCurrent(engine::RenderQuality::Level::High);
        EngineTest::TearDown();
    }

    // Looked up on each call and dereferenced without a check, so a test has to keep one main
    // camera alive. The same goes for the sun.
    static engine::Camera& camera() { return *engine::Camera::main(); }
    static engine::Light& sun() { return *engine::Light::main(); }

    // `position` is the centre and `size` the full extent. Each box gets its own mesh and
    // material, so changing one box's material leaves the others as they are.
    engine::MeshRenderer* Box(glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        engine::GameObject* object = engine::GameObject::Create("Piece");
        object->transform().SetParent(&street->transform(), false);
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::MeshBuilder::Box(size);
        renderer->materials.push_back(std::make_shared<engine::Material>("Piece", color));
        return renderer;
    }
    // A ground, a row of houses in varied colours on each side, and a few behind the camera.
    void BuildStreet() {
        // The top lies at y = 0, and the ground runs from z = -10 to 50 to carry both rows.
        Box({0, -0.05f, 20}, {30, 0.1f, 60}, {0.3f, 0.55f, 0.3f, 1});
        for (int i = 0; i < 8; ++i) {
            const float z = static_cast<float>(i) * 6.0f;
            const glm::vec4 color(0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.7f, 1.0f);
            // Left houses stand every 6 m from z = 0 to 42, with heights going 4, 5, 6 and round
            // again. The right row is shifted by 3 m, so the houses do not face each other in
            // pairs.
            Box({-6, 2, z}, {3, 4 + static_cast<float>(i % 3), 4}, color);
            Box({6, 1.5f, z + 3}, {3, 3, 4}, color * glm::vec4(0.7f, 0.9f, 1.1f, 1.0f));
        }
        for (int i = 0; i < 3; ++i) {
            // At z = -30 these are behind the camera, which stands at z = -12 and looks the other
            // way, so they should never be visible.
            Box({static_cast<float>(i) * 3.0f, 1, -30}, {1, 1, 1}, {1, 0, 0, 1});
        }
    }

    // The pixels are read while the target is still bound, and the default framebuffer is restored
    // afterwards.
    static std::vector<uint8_t> Draw() {
        Context::target().Bind();
        Context::renderer().Render(kWidth, kHeight);
        std::vector<uint8_t> pixels = Context::target().ReadPixels();
        GlFramebuffer::BindDefault();
        return pixels;
    }

    static GlRenderer& renderer() { return Context::renderer(); }

    // The colour (0..1) drawn where the camera sees `world`, from what Draw returned.
    static glm::vec3 ColorAt(const std::vector<uint8_t>& pixels, glm::vec3 world) {
        // Uses the camera as it is now, so it must not have moved since the picture was drawn. It
        // reads whatever is in front at that pixel, so the point has to be in plain view. A screen
        // y of 0.5, at the bottom, becomes row 179.
        const glm::vec3 screen = camera().WorldToScreenPoint(world);
        // A point outside the view reads the nearest edge pixel instead of memory beyond the
        // picture.
        const int x = std::clamp(static_cast<int>(screen.x), 0, kWidth - 1);
        // Screen y counts from the bottom; the pixels' rows from the top.
        const int y = std::clamp(kHeight - 1 - static_cast<int>(screen.y), 0, kHeight - 1);
        return ColorAtPixel(pixels, x, y);
    }
    static glm::vec3 ColorAtPixel(const std::vector<uint8_t>& pixels, int x, int y) {
        // Four bytes per pixel and row 0 at the top: x = 1, y = 2 starts at (2 * 320 + 1) * 4 =
        // 2564. The coordinates are not clamped here, so the caller must keep them inside the
        // picture.
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return glm::vec3(pixels[at], pixels[at + 1], pixels[at + 2]) / 255.0f;
    }
    // A plain mean of the channels, not weighted for the eye: pure red gives 0.33, the same as
    // pure green.
    static float Brightness(glm::vec3 color) { return (color.r + color.g + color.b) / 3.0f; }

    engine::GameObject* street = nullptr;
};
