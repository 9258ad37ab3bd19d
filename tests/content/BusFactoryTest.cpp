/*
 * Builds the three buses and three drivers with BusFactory and checks them as templates and as
 * live copies. The view and window tests cast rays through the triangles being drawn, to find out
 * what a camera or a person outside can see. The same rays, cast at body and head height, show
 * whether passengers can walk from the road to the seats. Other tests compare prices, sizes,
 * lights and decals, swap options on a copy, and drive each bus on a flat road. The fixtures shut
 * the engine down before building and again at the end, so no scene carries over.
 */
#include "content/BusFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "camera/PlayerCamera.h"
#include "content/BusDesign.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizeBehaviour.h"
#include "customization/DriverCustomization.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/HoldButton.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/PlayerVariables.h"
#include "traffic/AnimatedPerson.h"

using namespace engine;

namespace {

// The road is this far below the bus's origin.
constexpr float kRoadBelowOrigin = 0.65f;

struct Hit {
    float distance;
    std::string name;
    // False for see-through materials, which lets the callers choose whether glass counts.
    bool opaque;
};

// Möller-Trumbore; the distance along `direction` (unit length), if the ray meets the triangle.
std::optional<float> RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b,
                                 glm::vec3 c) {
    // Both faces of a triangle count, because the sign of the determinant is never tested.
    // Example: from the origin along +z, the triangle (-1,-1,5), (1,-1,5), (0,1,5) gives det = -4,
    // u = 0.25, v = 0.5 and a distance of 5.
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 p = glm::cross(direction, ac);
    const float det = glm::dot(ab, p);
    // Near zero the ray runs parallel to the triangle, or the triangle has no area, and the
    // divisions below would blow up.
    if (std::abs(det) < 1e-9f) {
        return std::nullopt;
    }
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(direction, q) / det;
    // The meeting point is a + u * ab + v * ac, which lies inside the triangle only while neither
    // share is negative and they do not add up to more than 1.
    if (u < 0.0f || v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float t = glm::dot(ac, q) / det;
    // Triangles behind the origin, or touching it, are not in view.
    return t > 0.0f ? std::optional<float>(t) : std::nullopt;
}

// Every triangle drawn that the ray meets within `reach`, with its renderer's name and whether
// its material hides what is behind it.
std::vector<Hit> RayHits(glm::vec3 origin, glm::vec3 direction, float reach) {
    std::vector<Hit> hits;
    // Callers may pass a direction of any length except zero. With length 1 the results are world
    // distances and can be compared with `reach`.
    direction = glm::normalize(direction);
    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if (renderer->mesh == nullptr || renderer->materials.empty()) {
            continue;
        }
        const Mesh& mesh = *renderer->mesh;
        // The mesh is stored in its object's own space, so the corners are moved into the world,
        // where the ray is.
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const Mesh::SubMesh part = mesh.GetSubMesh(s);
            // Sub-meshes beyond the last material share that one: with 3 sub-meshes and 2
            // materials the indices are 0, 1, 1.
            const size_t index = std::min(static_cast<size_t>(s), renderer->materials.size() - 1);
            const bool opaque = !renderer->materials[index]->IsTransparent();
            // Three indices make a triangle. Testing i + 2 keeps the last corner inside the
            // sub-mesh's range.
            for (uint32_t i = part.indexStart; i + 2 < part.indexStart + part.indexCount; i += 3) {
                auto corner = [&](uint32_t k) {
                    return glm::vec3(model * glm::vec4(mesh.positions[mesh.indices[k]], 1.0f));
                };
                auto t = RayTriangle(origin, direction, corner(i), corner(i + 1), corner(i + 2));
                if (t && *t <= reach) {
                    hits.push_back({*t, renderer->gameObject().name, opaque});
                }
            }
        }
    }
    return hits;
}

// With `opaqueOnly` it gives what stops the eye, without it the first surface met, glass included.
// No match gives an empty result, which the tests read as a clear view.
std::optional<Hit> Nearest(const std::vector<Hit>& hits, bool opaqueOnly) {
    std::optional<Hit> best;
    for (const Hit& hit : hits) {
        if ((!opaqueOnly || hit.opaque) && (!best || hit.distance < best->distance)) {
            best = hit;
        }
    }
    return best;
}

// A live bus (the city bus unless told), held still, and the game camera following one of its
// view points.
class BusViewsTest : public ::testing::Test {
protected:
    void SetUp() override { Show(BusFactory::kCityBus); }

    // Starts from an empty engine, so it can show any of the buses whatever ran before. The index
    // must be one of the factory's, since nothing checks it here.
    void Show(int index) {
        Engine::Shutdown();
        factory.Build();
        bus = Instantiate(*factory.Buses()[static_cast<size_t>(index)]->CarPrefab());
        // Leaves Show() early. As this runs within SetUp(), the fatal failure also keeps the test
        // body from running with null pointers.
        ASSERT_NE(bus, nullptr);
        auto* body = bus->GetComponent<Rigidbody>();
        body->useGravity = false;
        // Together with gravity switched off, this keeps the bus in place while the engine steps
        // to move the camera.
        body->isKinematic = true;
        variables = bus->GetComponent<PlayerVariables>();
        GameObject* cameraObject = GameObject::Create("Camera");
        lens = cameraObject->AddComponent<Camera>();
        lens->SetPixelSize(1024, 768);  // the narrowest screen shape the game runs at
        camera = cameraObject->AddComponent<PlayerCamera>();
        camera->playerRigid = body;
    }
    void TearDown() override { Engine::Shutdown(); }

    void Follow(const PlayerVariables::CameraViewPoint& point) {
        // Thirty steps of 0.02 give the camera 0.6 seconds of game time to reach the new view
        // point before anything is measured.
        camera->ChangeCameraViewPoint(point);
        for (int i = 0; i < 30; ++i) {
            Engine::Step(0.02f);
        }
    }

    // Puts a world point into the bus's own axes, where x is positive on the door side and z runs
    // towards the nose.
    glm::vec3 InBus(glm::vec3 world) const { return bus->transform().InverseTransformPoint(world); }

    bool InView(glm::vec3 world) const {
        const glm::vec3 p = lens->WorldToViewportPoint(world);
        // Viewport coordinates run from 0 to 1 across the picture, with z as the depth. Without
        // the depth test a point behind the camera could pass.
        return p.z > lens->nearClipPlane && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
    }

    void ExpectTheCabViewSeesTheRoadAhead() {
        // The cab view is the third in the list, so the size is settled before it is indexed.
        ASSERT_EQ(variables->TheCameraViewPoints().size(), 3u);
        const PlayerVariables::CameraViewPoint& cab = variables->TheCameraViewPoints()[2];
        // The arrow hangs from the view point as the level puts it, still pointing straight ahead.
        DirectionalArrow* arrow = variables->TheDirectionalArrow();
        // The arrow is put in place first, because the rays below meet any enabled renderer and so
        // also tell if the arrow blocks the road.
        arrow->transform().SetParent(cab.ToLookAtPoint.Get(), false);
        arrow->transform().SetLocalPosition(cab.ArrowOffset);
        Follow(cab);

        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 seat = variables->PlaceForDriverToSit().placeToSit->position();
        EXPECT_NEAR(eye.y - seat.y, 1.2f, 0.2f) << "a seated driver's eye height";
        // Compares x and z only, as the height has been checked on its own: the eye stays within
        // 0.4 of the seat seen from above.
        EXPECT_LT(glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(seat.x, seat.z)), 0.4f);

        // A cone around the line of sight; positive pitch looks down.
        const glm::quat look = camera->transform().rotation();
        // Three pitches by three yaws give nine rays. Each is turned within the camera's own
        // frame, so they spread around the line of sight wherever it points.
        for (float pitch : {-5.0f, 0.0f, 5.0f}) {
            for (float yaw : {-15.0f, 0.0f, 15.0f}) {
                const glm::vec3 direction =
                    Rotation::Forward(look * Rotation::Euler(pitch, yaw, 0.0f));
                const auto hits = RayHits(eye, direction, 12.0f);
                auto blocker = Nearest(hits, true);
                // The message is only evaluated when the check fails, and then there is a blocker,
                // so reading its name does not touch an empty optional.
                EXPECT_FALSE(blocker) << "pitch " << pitch << " yaw " << yaw << " meets "
                                      << blocker->name << " at " << blocker->distance;
                // Only the middle ray has to meet the windscreen first; the outer ones just need
                // to stay free of solid parts.
                if (pitch == 0.0f && yaw == 0.0f) {
                    auto first = Nearest(hits, false);
                    ASSERT_TRUE(first);
                    EXPECT_EQ(first->name, "Windscreen");
                }
            }
        }
    }

    void ExpectTheDoorViewSeesTheDoorAndThePathIn() {
        const PlayerVariables::CameraViewPoint& point = variables->LookAtDoorViewPoint();
        EXPECT_FALSE(point.ShowArrow);
        Follow(point);

        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 local = InBus(eye);
        EXPECT_GT(local.x, 1.25f) << "outside the bus, on the door's side";
        // Local heights count from the bus's origin, which lies 0.65 above the road. Adding that
        // gives the height above the ground, allowed from 1.45 to 2.05.
        EXPECT_NEAR(local.y + kRoadBelowOrigin, 1.75f, 0.3f) << "head height above the road";

        ASSERT_FALSE(variables->PathToBus().empty());
        const glm::vec3 door = bus->transform().Find("Front Door")->position();
        const glm::vec3 pathStart = variables->PathToBus().front()->position();
        // Both the door and the place where the passengers start must be in the picture, and
        // nothing solid may stand in front of either.
        for (glm::vec3 target : {door, pathStart}) {
            EXPECT_TRUE(InView(target)) << InBus(target).x << " " << InBus(target).z;
            const glm::vec3 toTarget = target - eye;
            // Stops 0.05 short of the target, so that the door's own surface does not count as
            // hiding it: a target 4 away is checked up to 3.95.
            auto blocker = Nearest(RayHits(eye, toTarget, glm::length(toTarget) - 0.05f), true);
            EXPECT_FALSE(blocker) << "hidden by " << blocker->name;
        }
    }

    BusFactory factory;
    // Show() sets this and the pointers below; they stay null if the bus could not be made.
    CarController* bus = nullptr;
    PlayerVariables* variables = nullptr;
    Camera* lens = nullptr;
    PlayerCamera* camera = nullptr;
};

TEST_F(BusViewsTest, TheCabViewSeesTheRoadAheadThroughTheWindscreen) {
    ExpectTheCabViewSeesTheRoadAhead();
}

TEST_F(BusViewsTest, TheDoorViewStandsBesideTheDoorAndSeesThePathIn) {
    ExpectTheDoorViewSeesTheDoorAndThePathIn();
}

// The other buses' views, held to the same standards.
class EveryBusViewsTest : public BusViewsTest, public ::testing::WithParamInterface<int> {
protected:
    // Replaces the base fixture's SetUp(), so the city bus is not built first only to be thrown
    // away.
    void SetUp() override { Show(GetParam()); }
};

TEST_P(EveryBusViewsTest, TheCabViewSeesTheRoadAheadThroughTheWindscreen) {
    ExpectTheCabViewSeesTheRoadAhead();
}

TEST_P(EveryBusViewsTest, TheDoorViewStandsBesideTheDoorAndSeesThePathIn) {
    ExpectTheDoorViewSeesTheDoorAndThePathIn();
}

// The city bus is left out, as the two plain tests above already cover its views.
INSTANTIATE_TEST_SUITE_P(LongAndMinibus, EveryBusViewsTest,
                         ::testing::Values(BusFactory::kLongBus, BusFactory::kMinibus));

// Every bus, for what the street sees of it.
class BusWindowsTest : public BusViewsTest, public ::testing::WithParamInterface<int> {
protected:
    // The parameter picks both the bus shown here and its design in the test, so the two lists
    // must keep the same order.
    void SetUp() override { Show(GetParam()); }
};

// From the street, looking down through a side window at a seat's back: the glass is passed
// through and the seat is what stops the eye.
TEST_P(BusWindowsTest, TheSeatsShowThroughTheSideWindows) {
    // The design gives the window and row positions that the bus was built to, so the ray can be
    // aimed without fixed numbers for each bus.
    const BusDesign design = BusFactory::Designs()[static_cast<size_t>(GetParam())];
    const PlayerVariables::PassengerSeat* seat = nullptr;
    for (const PlayerVariables::PassengerSeat& candidate : variables->PlacesToSit()) {
        // Works in the bus's own space, where the rows follow each other backwards from firstRowZ,
        // one rowPitch apart. The second row is thus one pitch behind the first, and the greatest
        // x in it is the outer seat on the door side.
        const glm::vec3 at = InBus(candidate.placeToSit->position());
        // The door side's outer seat in the second row.
        if (std::abs(at.z - (design.firstRowZ - design.rowPitch)) < 0.01f &&
            (seat == nullptr || at.x > InBus(seat->placeToSit->position()).x)) {
            seat = &candidate;
        }
    }
    ASSERT_NE(seat, nullptr);
    // A point on the backrest: 0.9 above the seat's place and 0.22 behind it.
    const glm::vec3 back = InBus(seat->placeToSit->position()) + glm::vec3(0.0f, 0.9f, -0.22f);
    // Halfway up the glass, level with the backrest along the bus, so the line of sight crosses
    // the window squarely.
    const glm::vec3 window{design.halfWidth, (design.sill + design.header) * 0.5f, back.z};
    // Carries the line from the backrest through the window on outwards for twice that distance.
    // With the backrest at x = 0.9 and the window at 1.2, the eye stands at 1.8.
    const glm::vec3 eye = window + (window - back) * 2.0f;
    const glm::vec3 from = bus->transform().TransformPoint(eye);
    const glm::vec3 to = bus->transform().TransformPoint(back);
    // The extra 0.1 lets the ray reach a surface slightly behind the chosen point.
    const auto hits = RayHits(from, to - from, glm::distance(from, to) + 0.1f);
    const auto first = Nearest(hits, false);
    const auto blocker = Nearest(hits, true);
    ASSERT_TRUE(first && blocker);
    // The nearest thing met must be see-through, which shows that there is a pane and that no body
    // panel covers it.
    EXPECT_FALSE(first->opaque) << first->name << " is in the way";
    EXPECT_EQ(blocker->name, "Interior");
    // The solid hit has to lie beyond the glass. One distance is in world units and the other in
    // the bus's own, which agree as long as the bus is not scaled.
    EXPECT_GT(blocker->distance, glm::distance(eye, window));
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BusWindowsTest,
                         ::testing::Values(BusFactory::kCityBus, BusFactory::kLongBus,
                                           BusFactory::kMinibus));

// The built assets, in a fresh template store.
class BusFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        factory.Build();
    }
    void TearDown() override { Engine::Shutdown(); }

    CarCustomization& Bus(int index) const {
        // A wrong index throws here instead of reading past the end.
        return *factory.Buses().at(static_cast<size_t>(index));
    }
    // This is the template itself and not a copy, so the tests only read from what it returns.
    static GameObject& Root(const CarCustomization& bus) { return bus.CarPrefab()->gameObject(); }

    BusFactory factory;
};

// The expected figures for one bus. Both ends of the length and price ranges are allowed, so 0 and
// 0 means that it has to be free.
struct BusCase {
    int index;
    const char* name;
    int seats;
    float minLength, maxLength;
    bool owned;
    int minPrice, maxPrice;
};

// The minibus seats as many as the city bus: the levels' riders must fit the smallest bus.
const BusCase kBusCases[] = {
    {BusFactory::kCityBus, "City Bus", BusFactory::kSeats, 11.9f, 12.1f, true, 0, 0},
    {BusFactory::kLongBus, "Long Bus", 40, 15.0f, 18.0f, false, 1500, 2500},
    {BusFactory::kMinibus, "Minibus", BusFactory::kSeats, 7.0f, 8.0f, false, 800, 1500},
};

// Taken from the collision box on the template's root, with z running along the bus.
float Length(const CarCustomization& bus) {
    return bus.CarPrefab()->GetComponent<BoxCollider>()->size.z;
}

TEST_F(BusFactoryTest, EachBusHasItsTemplateSeatsPriceAndOptionLists) {
    // Ensures that the table covers the factory's list, so a bus added there fails here until it
    // gets a row.
    ASSERT_EQ(factory.Buses().size(), std::size(kBusCases));
    for (const BusCase& c : kBusCases) {
        SCOPED_TRACE(c.name);
        const CarCustomization& bus = Bus(c.index);
        EXPECT_EQ(bus.NameOfTheCar(), c.name);
        ASSERT_TRUE(bus.CarPrefab());
        const auto* customize = Root(bus).GetComponent<CustomizeBehaviour>();
        ASSERT_NE(customize, nullptr);
        ASSERT_TRUE(customize->Body());
        // The customization paints the body through this index, so it has to point at one of the
        // body's materials.
        EXPECT_GE(customize->BodyMaterialNumber(), 0);
        EXPECT_LT(customize->BodyMaterialNumber(),
                  static_cast<int>(customize->Body()->materials.size()));
        const auto* variables = Root(bus).GetComponent<PlayerVariables>();
        ASSERT_NE(variables, nullptr);
        EXPECT_EQ(static_cast<int>(variables->PlacesToSit().size()), c.seats);
        for (const PlayerVariables::PassengerSeat& seat : variables->PlacesToSit()) {
            EXPECT_TRUE(seat.Available && seat.placeToSit);
        }
        EXPECT_GE(Length(bus), c.minLength);
        EXPECT_LE(Length(bus), c.maxLength);
        EXPECT_EQ(bus.Unlocked, c.owned);
        EXPECT_GE(bus.CarCost(), c.minPrice);
        EXPECT_LE(bus.CarCost(), c.maxPrice);

        // Paints: the first comes with the bus, the rest are bought; no two look alike.
        const auto& paints = bus.CarPaints();
        ASSERT_GE(paints.size(), 4u);
        EXPECT_TRUE(paints[0].Unlocked);
        EXPECT_EQ(paints[0].PaintCost(), 0);
        // Starts at the second paint, as the first is free. The inner loop compares each one with
        // those before it, so four paints make six pairs.
        for (size_t k = 1; k < paints.size(); ++k) {
            EXPECT_FALSE(paints[k].Unlocked) << k;
            EXPECT_GE(paints[k].PaintCost(), 300) << k;
            EXPECT_LE(paints[k].PaintCost(), 1200) << k;
            for (size_t j = 0; j < k; ++j) {
                const glm::vec4 a = paints[j].PaintColor().ToVec4();
                const glm::vec4 b = paints[k].PaintColor().ToVec4();
                // Distance in RGB with alpha left out: two greys of 0.5 and 0.6 are only about
                // 0.17 apart and would fail.
                EXPECT_GT(glm::distance(glm::vec3(a), glm::vec3(b)), 0.2f) << j << " " << k;
            }
        }

        ASSERT_EQ(bus.Decals().size(), 2u);
        for (const auto& decal : bus.Decals()) {
            EXPECT_TRUE(decal.DecalTexture());
        }
        ASSERT_EQ(bus.RoofAccesories().size(), 2u);
        // The first roof option has no object at all, so code that walks the options has to test
        // for that.
        EXPECT_FALSE(bus.RoofAccesories()[0].RoofAccesoryObject()) << "a bare roof first";
        EXPECT_TRUE(bus.RoofAccesories()[1].RoofAccesoryObject());
        ASSERT_EQ(bus.Wheels().size(), 2u);
        // A wheel's tyre takes the built-in tyre's place, so it must be the same size.
        const Mesh& builtIn = *customize->Wheels().front()->mesh;
        for (const auto& wheel : bus.Wheels()) {
            ASSERT_TRUE(wheel.WheelObject());
            const auto* tyre = wheel.WheelObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(tyre, nullptr);
            // Matching both corners of the bounds checks the size and also that the mesh is
            // centred the same way in its holder.
            EXPECT_LT(glm::distance(tyre->mesh->boundsMin(), builtIn.boundsMin()), 0.01f);
            EXPECT_LT(glm::distance(tyre->mesh->boundsMax(), builtIn.boundsMax()), 0.01f);
        }
        ASSERT_EQ(bus.Glasses().size(), 2u);
        ASSERT_EQ(bus.Neons().size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_TRUE(bus.Glasses()[k].GlassTexture());
            EXPECT_TRUE(bus.Neons()[k].NeonTexture());
        }
        for (const auto& option : bus.Decals()) {
            EXPECT_TRUE(option.Unlocked);
        }
        for (const auto& option : bus.Wheels()) {
            EXPECT_TRUE(option.Unlocked);
        }
        for (const auto& option : bus.RoofAccesories()) {
            EXPECT_TRUE(option.Unlocked);
        }
    }
}

// What sets the buses apart on the road and to the eye.
struct Figures {
    // The order matters: FiguresOf() fills these by position, so a field added or moved here has
    // to be moved there too.
    float length, width, height, mass, topSpeed, steerAtTopSpeed;
    size_t wheels;
};

Figures FiguresOf(const CarCustomization& bus) {
    const CarController& car = *bus.CarPrefab();
    const auto* box = car.GetComponent<BoxCollider>();
    // The third value is the top of the box above the bus's origin and not the box's full height:
    // a centre at 1.2 with a size of 2.8 gives 2.6.
    return {box->size.z,
            box->size.x,
            box->center.y + box->size.y * 0.5f,
            car.mass,
            car.topSpeed,
            car.steerAngleAtTopSpeed,
            car.GetComponent<RaycastVehicle>()->wheelCount()};
}

// Compares the other two with the city bus instead of fixed values, so tuning all three together
// keeps the test valid.
TEST_F(BusFactoryTest, TheLongBusIsBiggerAndSlowerTheMinibusSmallerAndQuicker) {
    const Figures city = FiguresOf(Bus(BusFactory::kCityBus));
    const Figures longBus = FiguresOf(Bus(BusFactory::kLongBus));
    const Figures mini = FiguresOf(Bus(BusFactory::kMinibus));
    EXPECT_GT(longBus.length, city.length + 2.5f);
    EXPECT_GT(longBus.mass, city.mass);
    EXPECT_LT(longBus.topSpeed, city.topSpeed);
    EXPECT_LT(longBus.steerAtTopSpeed, city.steerAtTopSpeed) << "slower to answer the wheel";
    EXPECT_EQ(longBus.wheels, 6u) << "three axles";
    EXPECT_LT(mini.length, city.length - 3.5f);
    EXPECT_LT(mini.width, city.width);
    EXPECT_LT(mini.height, city.height);
    EXPECT_LT(mini.mass, city.mass);
    EXPECT_GT(mini.topSpeed, city.topSpeed);
}

TEST_F(BusFactoryTest, ThreeDriversLookDifferentAndOnlyTheFirstIsOwned) {
    const std::vector<DriverCustomization*> drivers = factory.Drivers();
    ASSERT_EQ(drivers.size(), 3u);
    // Colours are collected in the loop and compared afterwards, once those of all three drivers
    // are known.
    std::vector<glm::vec4> shirts;
    std::vector<glm::vec4> skins;
    for (size_t k = 0; k < drivers.size(); ++k) {
        SCOPED_TRACE(k);
        const DriverCustomization& driver = *drivers[k];
        ASSERT_TRUE(driver.Driver());
        EXPECT_EQ(driver.Unlocked, k == 0);
        if (k == 0) {
            EXPECT_EQ(driver.DriverCost(), 0);
        } else {
            EXPECT_GE(driver.DriverCost(), 400);
            EXPECT_LE(driver.DriverCost(), 1000);
        }
        const Transform& figure = driver.Driver()->transform();
        // Torso and head hang below a child called Body. Renaming that child would end in a null
        // pointer here, before the assertion below can report it.
        const Transform* torso = figure.Find("Body")->Find("Torso");
        const Transform* head = figure.Find("Body")->Find("Head");
        ASSERT_TRUE(torso && head);
        shirts.push_back(torso->gameObject().GetComponent<MeshRenderer>()->materials[0]->color());
        skins.push_back(head->gameObject().GetComponent<MeshRenderer>()->materials[0]->color());
    }
    // Three drivers make three pairs, and each must differ in both shirt and skin.
    for (size_t k = 1; k < drivers.size(); ++k) {
        for (size_t j = 0; j < k; ++j) {
            EXPECT_NE(shirts[j], shirts[k]) << j << " " << k;
            EXPECT_NE(skins[j], skins[k]) << j << " " << k;
        }
    }
}

// The objects directly under `root` standing where `at` stands in the template.
int ObjectsAt(const Transform& root, glm::vec3 at) {
    // Looks at direct children only, so the parts that make up an accessory are not counted on
    // their own.
    int count = 0;
    for (int k = 0; k < root.childCount(); ++k) {
        if (glm::distance(root.GetChild(k)->localPosition(), at) < 1e-4f) {
            ++count;
        }
    }
    return count;
}

TEST_F(BusFactoryTest, EveryOptionAppliesToANewBusAndLeavesNoOldPartBehind) {
    for (const BusCase& c : kBusCases) {
        SCOPED_TRACE(c.name);
        CarCustomization& bus = Bus(c.index);
        // The factory's entry remembers this copy: the Customize calls below go through `bus` and
        // their effect is read from the copy.
        GameObject* copy = bus.QuickInstantiateCar();
        ASSERT_NE(copy, nullptr);
        // Keeps the bus from falling, as there is no road in this scene.
        copy->GetComponent<Rigidbody>()->isKinematic = true;
        auto* customize = copy->GetComponent<CustomizeBehaviour>();
        auto* vehicle = copy->GetComponent<RaycastVehicle>();
        // Read from the template, whose accessory is not swapped, so the slot stays known while
        // the copy's accessory is replaced again and again.
        const glm::vec3 roofSlot =
            Root(bus).GetComponent<CustomizeBehaviour>()->RoofAccesory->transform().localPosition();

        // One tyre in each wheel holder and one accessory in the roof slot, after the old ones
        // have gone at the end of the frame.
        auto expectWhole = [&](const std::string& what) {
            SCOPED_TRACE(what);
            // Replaced parts are removed at the end of a frame, so counting before this step could
            // still find the old ones.
            Engine::Step(1.0f / 60.0f);
            ASSERT_EQ(customize->Wheels().size(), vehicle->wheelCount());
            for (size_t k = 0; k < vehicle->wheelCount(); ++k) {
                const Ref<MeshRenderer>& tyre = customize->Wheels()[k];
                ASSERT_TRUE(tyre) << k;
                const Transform* holder = vehicle->wheel(k).visual.Get();
                ASSERT_NE(holder, nullptr);
                EXPECT_EQ(tyre->transform().parent(), holder) << k;
                // Exactly one child: a second would be an old tyre left behind, none would mean
                // that the new one went elsewhere.
                EXPECT_EQ(holder->childCount(), 1) << k;
                EXPECT_FALSE(tyre->materials.front()->IsTransparent()) << k;
            }
            // Must hold for the bare roof as well: an object stays in the slot even then, which
            // marks the place for the next accessory.
            ASSERT_TRUE(customize->RoofAccesory);
            EXPECT_EQ(ObjectsAt(copy->transform(), roofSlot), 1);
            EXPECT_EQ(customize->RoofAccesory->transform().parent(), &copy->transform());
        };
        expectWhole("as created");
        // Going to the second option, back to the first and out again covers both directions, and
        // a repeat onto parts that have been swapped before.
        for (int index : {1, 0, 1}) {
            bus.CustomizeWheels(false, index);
            expectWhole("wheels " + std::to_string(index));
            // The second wheel option is told by an extra child of the tyre, so this shows that
            // the right one was fitted and not merely some tyre.
            EXPECT_EQ(customize->Wheels()[0]->gameObject().transform().childCount(),
                      index == 1 ? 2 : 1);
            bus.CustomizeRoofAccesory(false, index);
            expectWhole("roof " + std::to_string(index));
            // An accessory has parts below it while the bare roof's object has none.
            EXPECT_EQ(customize->RoofAccesory->transform().childCount() > 0, index == 1);
        }

        // Taken once and read after each change, so it also shows that painting recolours this
        // copy's material in place instead of putting in another one.
        Material& body = *customize->Body()->materials[1];
        for (int k = 0; k < bus.CarPaintLength(); ++k) {
            bus.CustomizePaint(false, k);
            EXPECT_EQ(body.color(), bus.CarPaints()[static_cast<size_t>(k)].PaintColor().ToVec4());
        }
        // Begins with the second decal, so that going back to the first is a real change.
        for (int k : {1, 0}) {
            bus.CustomizeDecal(false, k);
            EXPECT_EQ(body.GetTexture(Material::kDecalMap),
                      bus.Decals()[static_cast<size_t>(k)].DecalTexture());
        }
        // The template keeps its first paint for the next bus.
        EXPECT_EQ(Root(bus).GetComponent<CustomizeBehaviour>()->Body()->materials[1]->color(),
                  bus.CarPaints()[0].PaintColor().ToVec4());
        // The step after the reset lets removals due at the end of the frame happen before the
        // next bus is made.
        bus.Reset();
        Engine::Step(1.0f / 60.0f);
    }
}

TEST_F(BusFactoryTest, EveryBusHasTwoHeadlightsAtTheFrontThatStartSwitchedOff) {
    const std::vector<BusDesign> designs = BusFactory::Designs();
    for (const BusCase& c : kBusCases) {
        SCOPED_TRACE(c.name);
        // The design supplies the nose, the width and the windscreen's lower edge, so the same
        // limits fit buses of different sizes.
        const BusDesign& design = designs[static_cast<size_t>(c.index)];
        const Transform& root = Root(Bus(c.index)).transform();
        int lights = 0;
        float sides = 0.0f;
        for (int k = 0; k < root.childCount(); ++k) {
            const Transform& child = *root.GetChild(k);
            // Headlights are found by name among the root's direct children. One placed deeper in
            // the tree would be missed and the count below would fail.
            if (child.gameObject().name != "Headlight") {
                continue;
            }
            ++lights;
            const auto* light = child.gameObject().GetComponent<Light>();
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(light->type, LightType::Spot);
            EXPECT_FALSE(light->enabled()) << "the night switches them on";
            // The second number is the tolerance: range 25 to 35, angle 45 to 65 and intensity 2
            // to 3 are accepted.
            EXPECT_NEAR(light->range, 30.0f, 5.0f);
            EXPECT_NEAR(light->spotAngle, 55.0f, 10.0f);
            EXPECT_NEAR(light->intensity, 2.5f, 0.5f);
            EXPECT_GE(light->color.r, light->color.g) << "warm white";
            EXPECT_GE(light->color.g, light->color.b);
            EXPECT_GT(light->color.b, 0.5f);
            // At the nose, one each side, shining ahead and a little down onto the road.
            const glm::vec3 at = child.localPosition();
            EXPECT_GT(at.z, design.nose - 0.1f);
            EXPECT_GT(std::abs(at.x), 0.3f);
            EXPECT_LT(std::abs(at.x), design.halfWidth);
            EXPECT_LT(at.y, design.windscreenBottom);
            // Adds 1 for the right and -1 for the left. With two lights a sum of 0 means one on
            // each side, and the check on x above rules out a light in the middle.
            sides += glm::sign(at.x);
            // Turned into the bus's own space, so that z is straight ahead and y is up.
            const glm::vec3 beam = root.InverseTransformDirection(light->direction());
            // Keeps the beam within about 18 degrees of straight ahead. The y limits then ask for
            // a slight dip: level or rising beams fail.
            EXPECT_GT(beam.z, 0.95f);
            EXPECT_LT(beam.y, -0.02f);
            EXPECT_GT(beam.y, -0.35f);
        }
        EXPECT_EQ(lights, 2);
        EXPECT_EQ(sides, 0.0f) << "one on each side";
    }
}

TEST_F(BusFactoryTest, BusesAndTheirOptionsStayClearOfSnowAndDrawInAFewCalls) {
    for (const BusCase& c : kBusCases) {
        SCOPED_TRACE(c.name);
        const CarCustomization& bus = Bus(c.index);
        // Wheels and roof accessories are objects of their own and not part of the template's
        // tree, so they are added to the list one by one.
        std::vector<const GameObject*> parts{&Root(bus)};
        for (const auto& wheel : bus.Wheels()) {
            parts.push_back(wheel.WheelObject().Get());
        }
        for (const auto& roof : bus.RoofAccesories()) {
            // The bare roof option has nothing to check.
            if (roof.RoofAccesoryObject()) {
                parts.push_back(roof.RoofAccesoryObject().Get());
            }
        }
        for (const GameObject* part : parts) {
            for (const MeshRenderer* renderer : part->GetComponentsInChildren<MeshRenderer>(true)) {
                for (const auto& material : renderer->materials) {
                    EXPECT_TRUE(material->snowFree) << renderer->gameObject().name;
                }
            }
        }
        int calls = 0;
        for (const MeshRenderer* renderer : Root(bus).GetComponentsInChildren<MeshRenderer>(true)) {
            // Each sub-mesh is counted as one draw call. The sum covers the template as built,
            // without the optional parts.
            calls += renderer->mesh->subMeshCount();
        }
        EXPECT_LE(calls, 24);
    }
}

// The decal's pixel at `uv`, as the renderer's clamped lookup finds it.
glm::vec4 Texel(const Texture& texture, glm::vec2 uv) {
    // Scales uv to pixels and drops the fraction: 0.5 on a texture 256 wide is column 128. A uv of
    // exactly 1 gives the width itself, one past the last column, which is left to GetPixel() to
    // handle.
    return texture.GetPixel(static_cast<int>(uv.x * static_cast<float>(texture.width())),
                            static_cast<int>(uv.y * static_cast<float>(texture.height())));
}

TEST_F(BusFactoryTest, DecalsInkOnlyTheOuterSidesBelowTheWindowsAndLetThePaintShowThrough) {
    const std::vector<BusDesign> designs = BusFactory::Designs();
    for (const BusCase& c : kBusCases) {
        const BusDesign& design = designs[static_cast<size_t>(c.index)];
        const Mesh& mesh = *Root(Bus(c.index)).GetComponent<CustomizeBehaviour>()->Body()->mesh;
        for (size_t d = 0; d < Bus(c.index).Decals().size(); ++d) {
            SCOPED_TRACE(std::string(c.name) + " decal " + std::to_string(d));
            const Texture& decal = *Bus(c.index).Decals()[d].DecalTexture();
            int inked = 0;
            for (int y = 0; y < decal.height(); ++y) {
                for (int x = 0; x < decal.width(); ++x) {
                    // A pixel counts as ink once it is more than half opaque.
                    inked += decal.GetPixel(x, y).a > 0.5f ? 1 : 0;
                }
            }
            // The share of the whole texture: at least some ink has to be there, but less than
            // half, or the chosen paint would hardly be seen.
            const float cover = static_cast<float>(inked) / (decal.width() * decal.height());
            EXPECT_GT(cover, 0.03f);
            EXPECT_LT(cover, 0.5f) << "the paint shows around the ink";

            // Points across every painted triangle (sub-mesh 0 is the trim): where ink lands it
            // is on the outside of a side wall, under the windows; and it lands on both sides.
            bool sides[2] = {false, false};
            // The loop starts at 1 to skip the trim, which does not carry the decal.
            for (int part = 1; part < mesh.subMeshCount(); ++part) {
                const Mesh::SubMesh sub = mesh.GetSubMesh(part);
                for (uint32_t i = sub.indexStart; i + 2 < sub.indexStart + sub.indexCount; i += 3) {
                    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1],
                                   e = mesh.indices[i + 2];
                    for (float u : {0.1f, 0.45f, 0.8f}) {
                        for (float v : {0.1f, 0.45f}) {
                            // The three weights add up to 1, which keeps the point inside the
                            // triangle. Of the six combinations only u = 0.8 with v = 0.45 gives a
                            // negative weight, -0.25, and is skipped, leaving five points per
                            // triangle.
                            const float w = 1.0f - u - v;
                            if (w < 0.0f) {
                                continue;
                            }
                            // Position and uv are mixed with the same weights, so the pixel looked
                            // up is the one drawn at that point.
                            const glm::vec3 p = mesh.positions[a] * w + mesh.positions[b] * u +
                                                mesh.positions[e] * v;
                            const glm::vec2 uv =
                                mesh.uvs[a] * w + mesh.uvs[b] * u + mesh.uvs[e] * v;
                            // Far stricter than the limit used for counting ink: even faint traces
                            // have to keep to the side walls.
                            if (Texel(decal, uv).a <= 0.05f) {
                                continue;
                            }
                            // A normal almost along x means a side wall. The check on x below then
                            // tells the outer face from the inner one, which lies closer to the
                            // middle.
                            EXPECT_GT(std::abs(mesh.normals[a].x), 0.9f) << p.x << " " << p.z;
                            EXPECT_NEAR(std::abs(p.x), design.halfWidth, 0.001f) << p.z;
                            EXPECT_LT(p.y, design.sill) << p.z;
                            // Collected over the whole mesh, because no single triangle can show
                            // that both sides are inked.
                            sides[p.x > 0.0f ? 1 : 0] = true;
                        }
                    }
                }
            }
            EXPECT_TRUE(sides[0]) << "left side";
            EXPECT_TRUE(sides[1]) << "right side";
        }
    }
}

// A bus of each kind with its door open, held still.
class BusBoardingTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Engine::Shutdown();
        factory.Build();
        design = BusFactory::Designs()[static_cast<size_t>(GetParam())];
        bus = Instantiate(*factory.Buses()[static_cast<size_t>(GetParam())]->CarPrefab());
        ASSERT_NE(bus, nullptr);
        auto* body = bus->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
        variables = bus->GetComponent<PlayerVariables>();
        // Plays the opening clip and then steps 60 frames, one second, so that the door is out of
        // the way before the paths are checked.
        variables->DoorAnimation()->Play(variables->OpenAnimation()->name);
        for (int i = 0; i < 60; ++i) {
            Engine::Step(1.0f / 60.0f);
        }
    }
    void TearDown() override { Engine::Shutdown(); }

    // What a person walking from `from` to `to` would bump into at body and head height: any
    // solid part, and the door's glass too.
    static std::string Blocker(glm::vec3 from, glm::vec3 to) {
        // Two parallel rays stand in for a person: one at the body and one at the head, which
        // catches a low door frame.
        for (float height : {0.9f, 1.7f}) {
            const glm::vec3 up(0.0f, height, 0.0f);
            const glm::vec3 along = to - from;
            // The reach is the length of the step, so things beyond the next node do not count.
            // The two points must differ, as the ray needs a direction.
            for (const Hit& hit : RayHits(from + up, along, glm::length(along))) {
                // Glass is normally looked through, but nobody can walk through a pane, so the
                // door is matched by its name.
                if (hit.opaque || hit.name == "Front Door") {
                    return hit.name;
                }
            }
        }
        // An empty name means that the way is free. Returning a name lets a failed comparison
        // print what is in the way.
        return "";
    }

    BusFactory factory;
    BusDesign design;
    CarController* bus = nullptr;
    PlayerVariables* variables = nullptr;
};

TEST_P(BusBoardingTest, ThePathInGoesThroughTheOpenDoorwayAndAlongTheAisleToEveryRow) {
    const auto& path = variables->PathToBus();
    // The three nodes are indexed right after this: on the road, on the step inside the door, and
    // in the aisle.
    ASSERT_EQ(path.size(), 3u);
    const glm::vec3 outside = path[0]->position();
    const glm::vec3 step = path[1]->position();
    const glm::vec3 aisle = path[2]->position();
    // The inner face of the side wall, measured from the middle of the bus.
    const float inner = design.halfWidth - design.wall;
    EXPECT_GT(outside.x, design.halfWidth) << "starts on the road beside the door";
    // The bus stands at the origin, so the road's surface is at minus the origin's height.
    EXPECT_NEAR(outside.y, -kRoadBelowOrigin, 0.01f);
    // The first two nodes share the doorway's stretch along the bus, so the way between them does
    // not cut through a door post.
    for (const glm::vec3& node : {outside, step}) {
        EXPECT_GT(node.z, design.doorRear);
        EXPECT_LT(node.z, design.doorFront);
    }
    for (const glm::vec3& node : {step, aisle}) {
        EXPECT_LT(std::abs(node.x), inner);
        EXPECT_FLOAT_EQ(node.y, design.floor);
    }

    EXPECT_EQ(Blocker(outside, step), "") << "through the doorway";
    EXPECT_EQ(Blocker(step, aisle), "") << "onto the aisle";
    // The passengers walk the aisle abreast of their seat, then sideways into it.
    float front = aisle.z;
    // Both ends start at the aisle node and grow to take in the seats, so the walks below cover
    // the stretch from the front row to the back one.
    float rear = aisle.z;
    for (const PlayerVariables::PassengerSeat& seat : variables->PlacesToSit()) {
        const glm::vec3 at = seat.placeToSit->position();
        // Half the seat's width is added to its distance from the middle, so the whole seat has to
        // fit inside the wall and not just its centre.
        EXPECT_LT(std::abs(at.x) + design.seatWidth * 0.5f, inner) << at.z;
        EXPECT_GT(at.z, design.tail + design.wall) << at.x;
        EXPECT_LT(at.z, design.nose - design.wall) << at.x;
        EXPECT_FLOAT_EQ(at.y, design.floor);
        front = std::max(front, at.z);
        rear = std::min(rear, at.z);
    }
    // Walks straight along the aisle at a constant x. A seat or pole that sticks out into it shows
    // up here by name.
    EXPECT_EQ(Blocker(aisle, {aisle.x, aisle.y, front}), "") << "to the front row";
    EXPECT_EQ(Blocker(aisle, {aisle.x, aisle.y, rear}), "") << "to the back row";
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BusBoardingTest,
                         ::testing::Values(BusFactory::kCityBus, BusFactory::kLongBus,
                                           BusFactory::kMinibus));

// A bus of each kind as the level makes it, on a wide flat road, with its five controls.
class BusDrivingTest : public ::testing::TestWithParam<int> {
protected:
    // The driving tests count time in whole frames of this length.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Shutdown();
        // Input is shared between tests, so controls held in an earlier one must not reach this
        // bus.
        Input::Reset();
        factory.Build();
        // Slabs of 100 m: Bullet's rays lose precision far from a box's centre.
        for (int x = -2; x < 2; ++x) {
            for (int z = -2; z < 3; ++z) {
                GameObject* slab = GameObject::Create("Road");
                // Four by five slabs cover x from -200 to 200 and z from -200 to 300. Each is 1
                // thick with its centre at -0.5, so the surface lies at y = 0.
                slab->transform().SetPosition({x * 100.0f + 50.0f, -0.5f, z * 100.0f + 50.0f});
                slab->AddComponent<BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
            }
        }
        car = factory.Buses()[static_cast<size_t>(GetParam())]->QuickInstantiateCarController();
        ASSERT_NE(car, nullptr);
        // Puts the wheels at road level: the origin belongs 0.65 above the surface.
        car->transform().SetPosition({0.0f, kRoadBelowOrigin, 0.0f});
        // Stand-alone buttons take the place of the on-screen controls, so a test drives by
        // calling SetPressed() on them. They are in place before Initialize() runs.
        auto control = [](const char* name) {
            return GameObject::Create(name)->AddComponent<HoldButton>();
        };
        car->gasPedalUI = control("Gas");
        car->brakePedalUI = control("Brake");
        car->leftArrowUI = control("Left");
        car->rightArrowUI = control("Right");
        car->handbrakeUI = control("Handbrake");
        car->Initialize();
        Seconds(0.5f);  // settle on the springs
    }
    void TearDown() override {
        Engine::Shutdown();
        Input::Reset();
    }

    static void Seconds(float seconds) {
        // Rounds to the nearest frame, as a division that comes out just below a whole number
        // would lose one when cut off. Half a second makes 30 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Engine::Step(kFrame);
        }
    }
    glm::vec3 Position() const { return car->transform().position(); }

    BusFactory factory;
    CarController* car = nullptr;
};

TEST_P(BusDrivingTest, FullThrottleOnFlatGroundDrivesItStraightAheadAndUpright) {
    const glm::vec3 start = Position();
    car->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    // The bus starts unturned, so ahead is +z, and movement in x would be drift to one side.
    const glm::vec3 moved = Position() - start;
    EXPECT_GT(moved.z, 8.0f);
    EXPECT_LT(std::abs(moved.x), 0.1f);
    EXPECT_LT(std::abs(moved.y), 0.05f) << "still on its wheels";
    // The up vector's y is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(car->transform().up().y, 0.99f);
    // The part of the velocity along the bus's own forward axis, so sliding sideways or rolling
    // back does not count as speed.
    EXPECT_GT(glm::dot(car->rigid->velocity(), car->transform().forward()), 4.0f);
}

// The circle through three points.
float Radius(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The cross product gives twice the triangle's area, and the radius is the product of the
    // sides over four times the area. Sides of 3, 4 and 5 give 60 / (2 * 12) = 2.5. Points in a
    // straight line divide by zero and give infinity, which fails the limit on the radius as it
    // should.
    const float area2 = glm::length(glm::cross(b - a, c - a));
    return glm::distance(a, b) * glm::distance(b, c) * glm::distance(a, c) / (2.0f * area2);
}

// The routes through the streets bend no tighter than 10 m; from a stand at full lock, as the
// bus gathers speed, none turns a circle much wider than that.
TEST_P(BusDrivingTest, FullLockFromAStandTurnsItRoundATightCircle) {
    car->gasPedalUI->SetPressed(true);
    car->rightArrowUI->SetPressed(true);
    std::vector<glm::vec3> track;
    for (int k = 0; k < 3; ++k) {
        // Positions are taken 1.5, 2.5 and 3.5 seconds after the start. The longer first wait gets
        // the bus moving, so the points lie far enough apart to give a circle.
        Seconds(k == 0 ? 1.5f : 1.0f);
        track.push_back(Position());
    }
    Seconds(0.5f);
    // Read at 4 seconds. A left turn fails one of the two limits whether its angle is given as -30
    // or as 330.
    const float heading = car->transform().eulerAngles().y;
    EXPECT_GT(heading, 25.0f) << "turned right";
    EXPECT_LT(heading, 180.0f);
    EXPECT_LT(Radius(track[0], track[1], track[2]), 13.5f);
    // Turning at full lock must not tip the bus over or leave it leaning hard.
    EXPECT_GT(car->transform().up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BusDrivingTest,
                         ::testing::Values(BusFactory::kCityBus, BusFactory::kLongBus,
                                           BusFactory::kMinibus));

}  // namespace
