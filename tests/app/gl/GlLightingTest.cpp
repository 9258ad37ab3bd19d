/*
 * Draws small scenes through the real renderer into an off-screen picture and checks lighting,
 * shadows, emission, sky, fog, weather, draw distance and multisampling by reading pixels back.
 * Most tests follow one path: place boxes and lights, set RenderSettings or RenderQuality, call
 * Draw, then compare ColorAt or Brightness at chosen world points. Comparisons are mostly between
 * two points of a picture or two pictures of a scene, so that little rests on exact shading
 * values. The settings are global, and the fixture puts them back around each test, but within a
 * test a change lasts until it is overwritten. The last test skips the scene and drives the mesh
 * shader directly through its feature combinations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gl/GlMeshShader.h"
#include "app/gl/GlRenderer.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/app/gl/GlRendererFixture.h"

using engine::GameObject;
using engine::RenderQuality;
using engine::RenderSettings;
using Level = engine::RenderQuality::Level;

namespace {

// The channels are equal, so Brightness of a surface in this colour depends on the light and not
// on a tint.
const glm::vec4 kGrey{0.6f, 0.6f, 0.6f, 1.0f};
// Red stands far above green and blue, which lets the tests tell this colour from white snow, from
// both sky colours and from a black background.
const glm::vec4 kRed{0.8f, 0.1f, 0.1f, 1.0f};

// Light, shadow, sky and weather as the pixels show them.
class GlLightingTest : public GlRendererTest {
protected:
    // The slab is 0.1 thick and centred at -0.05, so its top lies at y = 0 and tests can sample
    // the ground with y = 0. It reaches from -20 to 20 in x and from -20 to 40 in z.
    void Ground() { Box({0, -0.05f, 10}, {40, 0.1f, 60}, kGrey); }

    // Range, intensity and cone angle stay at the component's defaults until the caller sets them
    // through the returned pointer, which must happen before Draw.
    engine::Light* AddLight(engine::LightType type, glm::vec3 position, glm::vec3 euler) {
        GameObject* object = GameObject::Create("Lamp");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* light = object->AddComponent<engine::Light>();
        light->type = type;
        return light;
    }

    // Leaves only a faint ambient light. Both ambient colours are set alike, so the remaining
    // light is the same 0.05 for either: a surface of 0.1 then shows 0.1 * 0.05 = 0.005, the value
    // the emission test expects by day. The fixture undoes all this before the next test.
    static void Night() {
        sun().intensity = 0.0f;
        RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1.0f};
        RenderSettings::groundAmbient = {0.05f, 0.05f, 0.05f, 1.0f};
    }
};

}  // namespace

// Compares a ground point in the box's shadow with one 5 m beside it at each quality level. Taking
// their ratio cancels the ground's colour and the sun's angle, so a value near 1 means no shadow
// and a clearly smaller one means a shadow.
TEST_F(GlLightingTest, ABoxAboveTheGroundShadowsItWhereTheSunSaysOnlyWithAShadowMap) {
    Ground();
    const glm::vec3 centre(0, 2.5f, 4);
    Box(centre, {2, 1, 2}, kGrey);
    // Where the sun's ray through the box's centre meets the ground, and lit ground beside it.
    const glm::vec3 d = sun().direction();
    // Follows the ray until y reaches 0. The sun is pitched 50 degrees down, so d.y is about -0.77
    // and the ray runs 2.5 / 0.77, about 3.3 m. This needs a sun that points downwards, since d.y
    // = 0 would divide by zero.
    const glm::vec3 shadow = centre + d * (centre.y / -d.y);
    const glm::vec3 lit = shadow + glm::vec3(5, 0, 0);

    struct Case {
        Level level;
        bool shadows;
    };
    // High comes again after Low to check that shadows return once they have been switched off. It
    // must also stay last, because the strength check after the loop draws at whatever level the
    // loop left behind.
    for (const Case c : {Case{Level::High, true}, Case{Level::Medium, true},
                         Case{Level::Low, false}, Case{Level::High, true}}) {
        RenderQuality::SetCurrent(c.level);
        const std::vector<uint8_t> pixels = Draw();
        const float ratio = Brightness(ColorAt(pixels, shadow)) / Brightness(ColorAt(pixels, lit));
        const char* name = RenderQuality::Name(c.level);
        if (c.shadows) {
            EXPECT_LT(ratio, 0.75f) << name;
            // A dark patch alone could have another cause, so the frame's own count must also show
            // that casters were drawn into the shadow map.
            EXPECT_GT(renderer().lastFrame().shadowDrawCalls, 0) << name;
        } else {
            EXPECT_NEAR(ratio, 1.0f, 0.02f) << name;
            EXPECT_EQ(renderer().lastFrame().shadowDrawCalls, 0) << name;
        }
        // The lit ground is lit evenly: no stripes of the ground shadowing itself.
        float darkest = 1.0f;
        float brightest = 0.0f;
        // The patch starts at x = 3, clear of the box, which ends at x = 1, and of its shadow. Any
        // spread in brightness there comes from the ground itself.
        for (float x = 3.0f; x <= 9.0f; x += 0.75f) {
            for (float z = 0.0f; z <= 16.0f; z += 0.8f) {
                const float b = Brightness(ColorAt(pixels, {x, 0, z}));
                darkest = std::min(darkest, b);
                brightest = std::max(brightest, b);
            }
        }
        EXPECT_LT(brightest - darkest, 0.02f) << name;
    }

    // How dark is the scene's choice: none at all at strength 0.
    RenderSettings::shadowStrength = 0.0f;
    const std::vector<uint8_t> pixels = Draw();
    // The level is still High, so shadows are on and the strength alone has to make the two points
    // equal.
    EXPECT_NEAR(Brightness(ColorAt(pixels, shadow)), Brightness(ColorAt(pixels, lit)), 0.02f);
}

// Each sample point is chosen so that a single rule decides it: (-3, 0, 12) is about 6.2 m from
// the lamp with a range of 5, while (5.5, 0, 6) is within the spot's range of 8 but outside its
// cone. The lamp reaches neither of the points used for the spot.
TEST_F(GlLightingTest, PointAndSpotLightsLightTheGroundWithinTheirReachAtNight) {
    Night();
    Ground();
    engine::Light* lamp = AddLight(engine::LightType::Point, {-3, 1.5f, 6}, {0, 0, 0});
    lamp->range = 5.0f;
    lamp->intensity = 1.5f;
    // Straight down, a cone 1.1 m wide at the ground.
    engine::Light* spot = AddLight(engine::LightType::Spot, {3, 3, 6}, {90, 0, 0});
    spot->range = 8.0f;
    spot->intensity = 1.5f;
    // This is the full angle. Half of it over the 3 m drop gives 3 * tan 20, about 1.1 m from the
    // axis, so the point 2.5 m away at x = 5.5 gets nothing.
    spot->spotAngle = 40.0f;
    const std::vector<uint8_t> pixels = Draw();

    // This point is more than 10 m from both lights and shows ambient light alone. It serves as
    // the reference for every later check in this test.
    const float dark = Brightness(ColorAt(pixels, {0, 0, 16}));
    EXPECT_LT(dark, 0.06f);
    EXPECT_GT(Brightness(ColorAt(pixels, {-3, 0, 6})), dark + 0.3f);
    EXPECT_NEAR(Brightness(ColorAt(pixels, {-3, 0, 12})), dark, 0.01f) << "beyond its range";
    EXPECT_GT(Brightness(ColorAt(pixels, {3, 0, 6})), dark + 0.3f);
    EXPECT_NEAR(Brightness(ColorAt(pixels, {5.5f, 0, 6})), dark, 0.01f) << "outside the cone";

    // Low quality takes fewer lights, the nearest to the camera: the spot is nearer.
    RenderQuality::SetCurrent(Level::Low);
    // These four lamps are about 13 m from the camera and the spot is about 18.5 m away, so they
    // take the places Low has to give. Their range of 2 keeps them from lighting the point under
    // the spot, which therefore goes dark only if the spot was dropped.
    for (int i = 0; i < 4; ++i) {
        AddLight(engine::LightType::Point, {-1.0f + static_cast<float>(i) * 0.5f, 1, 0}, {0, 0, 0})
            ->range = 2.0f;
    }
    const std::vector<uint8_t> fewer = Draw();
    EXPECT_NEAR(Brightness(ColorAt(fewer, {3, 0, 6})), dark, 0.01f);
}

// Checks that the glow is emission colour times map times RenderSettings::emission. For "both",
// (1, 0.5, 0.25) times green (0, 1, 0) gives (0, 0.5, 0), and "half night" halves the colour. With
// a map and no colour the map shows unchanged.
TEST_F(GlLightingTest, EmissionGlowsByTheNightsShareWhateverTheLight) {
    Night();
    GameObject* eye = GameObject::Find("Camera");
    eye->transform().SetPosition({0, 1, -4});
    eye->transform().SetEulerAngles({0, 0, 0});
    // The box is 1 deep around z = 2, so its front face is at z = 1.5, where the colour is read.
    // Its dark surface adds only about 0.005 of lit colour, well within the tolerance of 0.03.
    engine::MeshRenderer* box = Box({0, 1, 2}, {3, 3, 1}, {0.1f, 0.1f, 0.1f, 1});
    engine::Material& material = *box->material();
    auto green = std::make_shared<engine::Texture>(2, 2, engine::Texture::Format::RGBA8,
                                                   glm::vec4(0, 1, 0, 1));
    struct Case {
        const char* name;
        bool color;
        bool map;
        float emission;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"by day", true, false, 0.0f, {0.005f, 0.005f, 0.005f}},
        {"a colour at night", true, false, 1.0f, {1.0f, 0.5f, 0.25f}},
        {"half night", true, false, 0.5f, {0.5f, 0.25f, 0.125f}},
        {"a map alone", false, true, 1.0f, {0.0f, 1.0f, 0.0f}},
        {"both", true, true, 1.0f, {0.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        if (c.color) {
            material.SetColor(engine::Material::kEmissionColor, {1.0f, 0.5f, 0.25f, 1.0f});
        } else {
            // Assigning a fresh material clears the emission colour left by the earlier cases. It
            // replaces the contents in place, so the box and this reference still share the same
            // object.
            material = engine::Material("Piece", {0.1f, 0.1f, 0.1f, 1});
        }
        material.SetTexture(engine::Material::kEmissionMap, c.map ? green : nullptr);
        RenderSettings::emission = c.emission;
        const glm::vec3 seen = ColorAt(Draw(), {0, 1, 1.5f});
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(seen[k], c.expected[k], 0.03f) << c.name << " channel " << k;
        }
    }
}

// Checks the gradient first with the disc off, then moves the sun into view and compares the same
// spot with and without its disc.
TEST_F(GlLightingTest, TheSkyFadesFromHorizonToTopBehindEverythingWithTheSunInIt) {
    RenderSettings::sky = true;
    RenderSettings::sunDisc = false;
    RenderSettings::skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};
    RenderSettings::skyHorizonColor = {0.9f, 0.8f, 0.6f, 1.0f};
    const glm::vec3 top(RenderSettings::skyTopColor);
    const glm::vec3 horizon(RenderSettings::skyHorizonColor);
    GameObject* eye = GameObject::Find("Camera");
    // Looking up 30 degrees: the bottom of the picture is the horizon, the top 60 degrees up.
    eye->transform().SetPosition({0, 1, 0});
    eye->transform().SetEulerAngles({-30, 0, 0});
    // Magenta is far from both sky colours and from anything between them, so it would stand out
    // wherever the sky failed to cover the background.
    camera().backgroundColor = {1, 0, 1, 1};
    Box({6, 3, 20}, {4, 4, 4}, kRed);

    std::vector<uint8_t> pixels = Draw();
    const glm::vec3 high = ColorAtPixel(pixels, kWidth / 2, 0);
    const glm::vec3 low = ColorAtPixel(pixels, kWidth / 2, kHeight - 1);
    EXPECT_LT(glm::distance(high, top), glm::distance(high, horizon));
    EXPECT_LT(glm::distance(low, horizon), 0.05f);
    // The box hides the sky; the sky hides the background colour.
    const glm::vec3 box = ColorAt(pixels, {6, 3, 18});
    // Neither sky colour passes this: the horizon has 0.9 red to 0.6 blue, a factor of only 1.5,
    // and the top has more blue than red.
    EXPECT_GT(box.r, 2.0f * box.b);
    EXPECT_GT(glm::distance(ColorAtPixel(pixels, 5, 5), glm::vec3(1, 0, 1)), 0.5f);

    // The sun straight ahead, up in the sky.
    const glm::vec3 towardsSun = glm::normalize(glm::vec3(-0.3f, 0.6f, 1.0f));
    // The light shines along its forward axis, so it has to look away from the place where the sun
    // should appear.
    sun().transform().LookAt(sun().transform().position() - towardsSun);
    // The sky has no position, so a point far along the ray from the eye stands for the direction.
    // Starting at the eye makes the distance irrelevant to the pixel it lands on.
    const glm::vec3 sunInSky = eye->transform().position() + towardsSun * 100.0f;
    // Taken after the sun has moved, so that the next picture differs from this one by the disc
    // alone.
    const glm::vec3 withoutDisc = ColorAt(Draw(), sunInSky);
    RenderSettings::sunDisc = true;
    pixels = Draw();
    EXPECT_GT(Brightness(ColorAt(pixels, sunInSky)), 0.95f);
    EXPECT_GT(Brightness(ColorAt(pixels, sunInSky)), Brightness(withoutDisc) + 0.2f);
    EXPECT_LT(glm::distance(ColorAtPixel(pixels, kWidth - 1, kHeight - 1), horizon), 0.1f)
        << "the glow stays around the sun";
}

// Things beyond the fog's end are left out altogether; that shows only if the fog had already
// made them look like the sky behind them, all the way up.
TEST_F(GlLightingTest, UnderTheSkyTheFogMeltsIntoTheSkyAboveTheHorizonToo) {
    RenderSettings::sky = true;
    RenderSettings::sunDisc = false;
    RenderSettings::skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};
    RenderSettings::skyHorizonColor = {0.9f, 0.8f, 0.6f, 1.0f};
    RenderSettings::fog = true;
    // The fog has the horizon's colour while the sky's top is blue. A flat fog colour would
    // therefore match low down but show against the sky in the upper rows.
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 14.0f;
    RenderSettings::fogEndDistance = 15.5f;
    GameObject* eye = GameObject::Find("Camera");
    eye->transform().SetPosition({0, 1, 0});
    eye->transform().SetEulerAngles({-30, 0, 0});
    // A tall wall whose nearest point is just inside the fog: it is drawn, nearly all fogged.
    engine::MeshRenderer* wall = Box({0, 20, 15.5f}, {100, 40, 1}, kRed);
    const std::vector<uint8_t> fogged = Draw();
    // With only the wall hidden, the second picture is the plain sky that each fogged pixel has to
    // match.
    wall->gameObject().SetActive(false);
    const std::vector<uint8_t> sky = Draw();
    for (const int y : {2, kHeight / 4, kHeight / 2}) {
        for (const int x : {2, kWidth / 2, kWidth - 3}) {
            EXPECT_LT(glm::distance(ColorAtPixel(fogged, x, y), ColorAtPixel(sky, x, y)), 0.03f)
                << x << ", " << y;
        }
    }
}

// Compares a dry, a snowy and a wet picture of two equal boxes, the right one marked snowFree.
// That flag holds off snow only: its top must still darken when wet.
TEST_F(GlLightingTest, SnowWhitensWhatFacesUpUnlessSnowFreeAndWetSurfacesDarken) {
    GameObject* eye = GameObject::Find("Camera");
    eye->transform().SetPosition({0, 8, -4});
    eye->transform().SetEulerAngles({45, 0, 0});
    Box({-2, 0.5f, 4}, {2, 1, 2}, kRed);
    Box({2, 0.5f, 4}, {2, 1, 2}, kRed)->material()->snowFree = true;
    const glm::vec3 top(-2, 1, 4);
    const glm::vec3 freeTop(2, 1, 4);
    const glm::vec3 side(-2, 0.5f, 3);

    const std::vector<uint8_t> dry = Draw();
    RenderSettings::snowCover = 1.0f;
    const std::vector<uint8_t> snowy = Draw();
    const glm::vec3 snowTop = ColorAt(snowy, top);
    // The lowest channel is tested because the box's green and blue are only 0.1. A high minimum
    // means the red is covered, not just brightened.
    EXPECT_GT(std::min({snowTop.r, snowTop.g, snowTop.b}), 0.8f);
    // Exact equality is intended: a surface that takes no snow must give the very same bytes as in
    // the dry picture.
    EXPECT_EQ(ColorAt(snowy, freeTop), ColorAt(dry, freeTop));
    EXPECT_EQ(ColorAt(snowy, side), ColorAt(dry, side));

    // Snow goes back to 0 first, so that the wet picture differs from the dry one by wetness
    // alone.
    RenderSettings::snowCover = 0.0f;
    RenderSettings::wetness = 1.0f;
    const std::vector<uint8_t> wet = Draw();
    EXPECT_LT(Brightness(ColorAt(wet, freeTop)), 0.8f * Brightness(ColorAt(dry, freeTop)));
    EXPECT_LT(Brightness(ColorAt(wet, side)), 0.8f * Brightness(ColorAt(dry, side)));
}

TEST_F(GlLightingTest, NothingBeyondTheQualitysDrawDistanceIsDrawn) {
    // The fixture's far plane of 200 would cut the box off by itself. At 1000 only the quality's
    // distance can leave it out.
    camera().farClipPlane = 1000.0f;
    camera().backgroundColor = {0, 0, 0, 1};
    // 250 to 270 m ahead: inside High's distance, beyond Medium's and Low's.
    const glm::vec3 far(0, 6, 250);
    Box(far + glm::vec3(0, 0, 10), {30, 30, 20}, kRed);
    for (const bool fog : {false, true}) {
        RenderSettings::fog = fog;
        // Fog starts at 300, beyond the box's far side, so it neither tints the box nor shortens
        // the distance at which things are dropped.
        RenderSettings::fogStartDistance = 300.0f;
        RenderSettings::fogEndDistance = 500.0f;
        for (const Level level : {Level::High, Level::Medium, Level::Low}) {
            RenderQuality::SetCurrent(level);
            const glm::vec3 seen = ColorAt(Draw(), far);
            const bool drawn = level == Level::High;
            // The box is the only mesh in the scene, so the count is exactly 1 when it is left out
            // and 0 when it is drawn.
            EXPECT_EQ(renderer().lastFrame().culled, drawn ? 0 : 1)
                << RenderQuality::Name(level) << (fog ? " with fog" : "");
            EXPECT_EQ(seen.r > 0.1f, drawn)
                << RenderQuality::Name(level) << (fog ? " with fog" : "");
        }
    }
}

// An unlit black box on white gives pure black or pure white unless samples are blended, so every
// in-between pixel comes from a smoothed edge. The 20 degree roll makes the edges cross pixels at
// many different coverages.
TEST_F(GlLightingTest, MultisamplingSoftensEdgesOnlyWhereTheQualityAsksForIt) {
    camera().backgroundColor = {1, 1, 1, 1};
    engine::MeshRenderer* box = Box({0, 3, 6}, {3, 3, 3}, {0, 0, 0, 1});
    box->material()->unlit = true;
    box->transform().SetEulerAngles({0, 0, 20});
    // On a CPU driver the renderer leaves multisampling out at every quality.
    for (const bool software : {false, true}) {
        renderer().SetSoftwareDriver(software);
        for (const Level level : {Level::High, Level::Low}) {
            RenderQuality::SetCurrent(level);
            const std::vector<uint8_t> pixels = Draw();
            int between = 0;
            int black = 0;
            // The picture is grey throughout, so the first of each pixel's four bytes is enough.
            for (size_t i = 0; i < pixels.size(); i += 4) {
                black += pixels[i] == 0 ? 1 : 0;
                between += pixels[i] > 20 && pixels[i] < 235 ? 1 : 0;
            }
            const std::string what =
                std::string(RenderQuality::Name(level)) + (software ? " on a CPU driver" : "");
            EXPECT_GT(black, 300) << what;
            if (RenderQuality::For(level).msaaSamples > 1 && !software) {
                EXPECT_GT(between, 50) << what;
            } else {
                EXPECT_EQ(between, 0) << what;
            }
        }
    }
}

// Each frame picks the program for its features; one that did not compile would quietly draw
// that frame without its effects.
TEST_F(GlLightingTest, EveryCombinationOfFrameFeaturesCompiles) {
    GlMeshShader shader;
    std::string error;
    ASSERT_TRUE(shader.Build(&error)) << error;
    engine::LogCapture log;
    // Five switches give 32 combinations, one bit each: 21 = 16 + 4 + 1 means soft shadows,
    // weather and shadows. Designated initialisers must follow the order of the declaration, which
    // is why bit 16 comes second.
    for (int i = 0; i < 32; ++i) {
        const GlMeshShader::Uniforms& u = shader.Use({.shadows = (i & 1) != 0,
                                                      .softShadows = (i & 16) != 0,
                                                      .localLights = (i & 2) != 0,
                                                      .weather = (i & 4) != 0,
                                                      .emission = (i & 8) != 0});
        EXPECT_GE(u.model, 0) << i;
        // OpenGL gives location -1 to a uniform the program does not use. The shadow matrix must
        // therefore be there exactly when shadows are on, even if soft shadows are asked for
        // without them.
        EXPECT_EQ(u.shadowMatrix >= 0, (i & 1) != 0) << i;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
