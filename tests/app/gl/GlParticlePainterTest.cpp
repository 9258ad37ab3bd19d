/*
 * Checks the particle painter on its own by drawing it over a picture the renderer has just made
 * and counting pixels by colour. The suite opens one GL context and one painter, and each test
 * gets a fresh scene with a camera at the origin. Tests place clouds with Cloud, call Draw, then
 * look at the painter's draw call count and at what Count finds. The painter needs the renderer's
 * colour and depth in the target first, so Draw keeps that order.
 */
#include "app/gl/GlParticlePainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/app/gl/GlTestContext.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Dark enough that neither Bright nor the red test of the fog case picks it. NotBackground holds
// the same colour in bytes, so the two have to change together.
const glm::vec4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

// The renderer draws the scene (its clear colour and depth), the painter the particles over it.
class GlParticlePainterTest : public EngineTest {
protected:
    using Context = GlTestContext<kWidth, kHeight>;

    // The painter is made only once a context is open. If there is none, painter_ stays null and
    // SetUp skips each test before it can be used.
    static void SetUpTestSuite() {
        Context::Open();
        if (Context::skipReason() != nullptr) {
            return;
        }
        painter_ = new GlParticlePainter();
        std::string error;
        if (!painter_->Initialize(&error)) {
            Context::Fail("no particle painter: " + error);
        }
    }
    // The painter goes before the context it was made in. Deleting null does nothing, so this also
    // works when no context could be opened.
    static void TearDownTestSuite() {
        delete painter_;
        painter_ = nullptr;
        Context::Close();
    }

    // A skip returns before the engine is set up, and GoogleTest then leaves out the test body but
    // still calls TearDown.
    void SetUp() override {
        if (Context::skipReason() != nullptr) {
            GTEST_SKIP() << *Context::skipReason();
        }
        EngineTest::SetUp();
        engine::RenderSettings::Reset();
        GameObject* eye = GameObject::Create("Camera");
        eye->tag = "MainCamera";
        // The camera keeps its default transform, so a cloud at z = 10 is straight ahead.
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = kBackground;
    }
    // Runs even after a skipped SetUp, so it must not rely on the camera or on anything else made
    // there.
    void TearDown() override {
        engine::RenderSettings::Reset();
        EngineTest::TearDown();
    }

    // A still cloud of particles 10 m in front of the camera, filling the middle of the view.
    ParticleSystem* Cloud(ParticleSystem::Shape shape,
                          const std::function<void(ParticleSystem&)>& setUp = {}) {
        GameObject* object = GameObject::Create("Particles");
        // The object is inactive while its fields are set, so the system first becomes active with
        // its final shape, area and count rather than with defaults.
        object->SetActive(false);
        object->transform().SetPosition({0.0f, 0.0f, 10.0f});
        auto* system = object->AddComponent<ParticleSystem>();
        system->shape = shape;
        // The cloud stays at z = 10, which the wall and fog tests rely on.
        system->followCamera = false;
        system->maxParticles = 400;
        system->areaSize = {8.0f, 4.0f, 1.0f};
        // Only streaks get a velocity; the other shapes hang still.
        system->velocity = shape == ParticleSystem::Shape::Streak ? glm::vec3(0.0f, -20.0f, 0.0f)
                                                                  : glm::vec3(0.0f);
        system->velocityJitter = glm::vec3(0.0f);
        system->size = shape == ParticleSystem::Shape::Streak ? 0.05f : 0.25f;
        system->sizeJitter = 0.0f;
        // An empty function counts as false, so the argument can be left out. It runs after the
        // defaults above and may override any of them, and still before the system is activated.
        if (setUp) {
            setUp(*system);
        }
        object->SetActive(true);
        return system;
    }

    std::vector<uint8_t> Draw(
        const GlParticlePainter::FogParams& fog = GlParticlePainter::FogParams::FromSettings()) {
        // Both passes draw into the same target: the renderer lays down colour and depth, then the
        // painter adds particles that nearer surfaces can hide. The pixels must be read before the
        // default framebuffer is bound again.
        Context::target().Bind();
        Context::renderer().Render(kWidth, kHeight);
        // This painter is the suite's own object, separate from the renderer, so drawCalls() tells
        // only about this call.
        painter_->Draw(*camera, camera->worldToCameraMatrix(), camera->projectionMatrix(), fog);
        std::vector<uint8_t> pixels = Context::target().ReadPixels();
        GlFramebuffer::BindDefault();
        return pixels;
    }

    // Pixels in columns [fromX, toX) that `test(r, g, b)` picks.
    static int Count(const std::vector<uint8_t>& pixels,
                     const std::function<bool(int, int, int)>& test, int fromX = 0,
                     int toX = kWidth) {
        int found = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = fromX; x < toX; ++x) {
                // Four bytes per pixel, rows one after another: x = 10, y = 2 starts at (2 * 320 +
                // 10) * 4 = 2600.
                const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
                found += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return found;
    }
    // All three channels have to pass, so a strongly coloured pixel such as pure red does not
    // count as bright.
    static bool Bright(int r, int g, int b) { return r > 120 && g > 120 && b > 120; }
    // The numbers are kBackground in bytes: 0.05 * 255 is about 13 and 0.08 * 255 about 20. The
    // differences are summed, so (23, 23, 30) comes to exactly 30 and still counts as background.
    static bool NotBackground(int r, int g, int b) {
        return std::abs(r - 13) + std::abs(g - 13) + std::abs(b - 20) > 30;
    }

    static GlParticlePainter& painter() { return *painter_; }

    // Set anew by SetUp for each test and owned by the scene, so it is never deleted here.
    engine::Camera* camera = nullptr;

private:
    static inline GlParticlePainter* painter_ = nullptr;
};

}  // namespace

// Sets both a lower and an upper bound: the upper one, a quarter of the picture or 14400 pixels,
// fails if flakes merge into a sheet.
TEST_F(GlParticlePainterTest, WhiteFlakesShowAsManyBrightDotsOnADarkScene) {
    Cloud(ParticleSystem::Shape::Flake);
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_EQ(painter().drawCalls(), 1);
    const int bright = Count(pixels, Bright);
    EXPECT_GT(bright, 400);
    // Dots, not a sheet over the view.
    EXPECT_LT(bright, kWidth * kHeight / 4);
}

TEST_F(GlParticlePainterTest, EveryShapeDraws) {
    for (const ParticleSystem::Shape shape :
         {ParticleSystem::Shape::Streak, ParticleSystem::Shape::Flake,
          ParticleSystem::Shape::Leaf}) {
        ParticleSystem* system = Cloud(shape);
        EXPECT_GT(Count(Draw(), NotBackground), 400) << static_cast<int>(shape);
        // Hides this cloud before the next shape is drawn; otherwise the earlier particles would
        // satisfy the next count.
        system->gameObject().SetActive(false);
    }
}

// Covers two separate reasons to draw nothing: a system that is enabled but has no particles, and
// one that is switched off.
TEST_F(GlParticlePainterTest, EmptyAndDisabledSystemsDrawNothing) {
    Cloud(ParticleSystem::Shape::Flake, [](ParticleSystem& s) { s.density = 0.0f; });
    // Cloud has already activated the system by now, so this checks that one switched off later is
    // left out too.
    Cloud(ParticleSystem::Shape::Leaf)->SetEnabled(false);
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_EQ(painter().drawCalls(), 0);
    EXPECT_EQ(Count(pixels, NotBackground), 0);
}

// Of the five clouds, one is empty and one is disabled, which leaves three calls. The leaves may
// have ten times the usual 400 particles and must still go out in a single call.
TEST_F(GlParticlePainterTest, OneDrawCallPerEnabledSystemWithParticles) {
    Cloud(ParticleSystem::Shape::Streak);
    Cloud(ParticleSystem::Shape::Flake);
    Cloud(ParticleSystem::Shape::Leaf, [](ParticleSystem& s) { s.maxParticles = 4000; });
    Cloud(ParticleSystem::Shape::Flake, [](ParticleSystem& s) { s.density = 0.0f; });
    Cloud(ParticleSystem::Shape::Flake)->SetEnabled(false);
    Draw();
    EXPECT_EQ(painter().drawCalls(), 3);
}

TEST_F(GlParticlePainterTest, NearerWallsHideParticles) {
    // A dark wall halfway to the cloud, covering the left half of the view.
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 10 wide and centred at x = -5, so its right edge is at x = 0, the middle column
    // of the picture.
    wall->transform().SetPosition({-5.0f, 0.0f, 5.0f});
    auto* mesh = wall->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::MeshBuilder::Box({10.0f, 10.0f, 0.2f});
    mesh->materials.push_back(
        std::make_shared<engine::Material>("Wall", glm::vec4(0.1f, 0.1f, 0.1f, 1.0f)));
    Cloud(ParticleSystem::Shape::Flake);
    const std::vector<uint8_t> pixels = Draw();
    // Four columns on each side of the middle are left out, since flakes there may show partly
    // past the wall's edge. The right half must still be bright, which shows that the wall alone
    // hides the others.
    EXPECT_EQ(Count(pixels, Bright, 0, kWidth / 2 - 4), 0);
    EXPECT_GT(Count(pixels, Bright, kWidth / 2 + 4, kWidth), 200);
}

// The cloud is at 10 m and the fog ends at 5, so every flake should be wholly red: none bright,
// many with almost no green or blue.
TEST_F(GlParticlePainterTest, FarParticlesTakeTheFogColour) {
    Cloud(ParticleSystem::Shape::Flake);
    const GlParticlePainter::FogParams fog{
        .enabled = true, .color = {1.0f, 0.0f, 0.0f}, .start = 1.0f, .end = 5.0f};
    // The renderer draws the scene's particles too, in the scene's fog: the same one.
    engine::RenderSettings::fog = true;
    // These values repeat the ones in `fog`. If they differed, flakes drawn by the renderer could
    // stay bright and fail the first check.
    engine::RenderSettings::fogColor = {1.0f, 0.0f, 0.0f, 1.0f};
    engine::RenderSettings::fogStartDistance = 1.0f;
    engine::RenderSettings::fogEndDistance = 5.0f;
    const std::vector<uint8_t> pixels = Draw(fog);
    engine::RenderSettings::Reset();
    EXPECT_EQ(Count(pixels, Bright), 0);
    EXPECT_GT(Count(pixels, [](int r, int g, int b) { return r > 100 && g < 40 && b < 40; }), 200);
}
