/*
 * Builds the railway's vehicles as templates out of boxes and cylinders. For each one a Look gives
 * measurements and paint, Vehicle makes the object with its body, bogies, collider and rigidbody,
 * the cart or locomotive builder adds its own details, and Parts::Show turns the gathered meshes
 * into child renderers. Details therefore have to be added before Show. Build makes the carts
 * first, because the locomotive is given the factory's cart list while it is being built.
 */
#include "content/TrainFactory.h"

#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/PartMesh.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/TrafficTrain.h"
#include "traffic/TrafficTrainCart.h"

namespace {

const glm::vec4 kGlass = Palette::kVehicleGlass;
// The coaches' windows glow softly at night, lit from inside.
const glm::vec4 kCabinGlow{0.55f, 0.45f, 0.26f, 1.0f};
const glm::vec4 kUnderframe{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kWheel{0.3f, 0.3f, 0.32f, 1.0f};
const glm::vec4 kRoof{0.35f, 0.36f, 0.38f, 1.0f};
const glm::vec4 kHeadlight = Palette::kHeadlight;
const glm::vec4 kHeadlightGlow{1.0f, 0.93f, 0.78f, 1.0f};

constexpr float kWidth = 2.9f;
constexpr float kWheelRadius = 0.42f;
// 0.26 + 1.1 = 1.36 m above the line's points; the bogies and the underframe fill the space below
// it.
constexpr float kFloor = TrainFactory::kRailTop + 1.1f;  // the body's underside

// One vehicle's shape, in metres from its ground point on the line, its front towards +z.
struct Look {
    const char* name;
    glm::vec4 paint;
    glm::vec4 stripe;
    float length;
    // Counted from the ground point, not from the floor: a coach of 3.9 has walls 3.9 - 1.36 =
    // 2.54 m high, and the roof strip adds 0.25 m on top.
    float height;  // top of the body
    bool windows;  // a coach's row of windows; a wagon has none
};

// A vehicle's parts by material: the plain ones joined in one mesh coloured by its vertices, so
// a train of five draws in a handful of calls; the glass and the lamps, which glow at night,
// apart.
struct Parts {
    // Plain parts carry their colours in the vertices under a white material. Glass and lamps do
    // the reverse, white vertices with the tint in the material.
    PartMesh plain, glass, lamps;

    // Call it once, after the last Box. A coach ends up with Body and Windows, a goods wagon with
    // Body alone, and the locomotive with Body and Headlights, since its dark glass goes into the
    // plain mesh.
    void Show(engine::GameObject& vehicle) {
        auto make = [](const char* name, glm::vec4 color, glm::vec4 glow) {
            auto material = std::make_shared<engine::Material>(name, color);
            material->snowFree = true;  // it keeps moving
            if (glow != glm::vec4(0.0f)) {
                material->SetColor(engine::Material::kEmissionColor, glow);
            }
            return material;
        };
        Draw(vehicle, "Body", plain, make("Train", glm::vec4(1.0f), glm::vec4(0.0f)));
        Draw(vehicle, "Windows", glass, make("Train Glass", kGlass, kCabinGlow));
        Draw(vehicle, "Headlights", lamps, make("Train Lamps", kHeadlight, kHeadlightGlow));
    }

private:
    static void Draw(engine::GameObject& vehicle, const char* name, PartMesh& mesh,
                     std::shared_ptr<engine::Material> material) {
        if (mesh.empty()) {
            return;
        }
        auto* renderer =
            SceneParts::Child(vehicle, name, glm::vec3(0.0f))->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh.Take();
        renderer->materials = {std::move(material)};
    }
};

// A bogie under each end: a frame and two axles of wheels showing on either side.
void Bogies(PartMesh& parts, float length) {
    const float half = kWidth / 2.0f;
    // Puts the wheels' lowest point at 0.68 - 0.42 = 0.26, right on the rail top.
    const float wheelY = TrainFactory::kRailTop + kWheelRadius;
    for (float end : {-1.0f, 1.0f}) {
        // A 12 m coach has its bogies at 6 - 2.2 = 3.8 m either way, with axles at 2.95 and 4.65
        // m. In a vehicle shorter than 7.2 m the two frames would overlap.
        const float centre = end * (length / 2.0f - 2.2f);
        parts.Box({-half + 0.35f, wheelY - 0.15f, centre - 1.4f},
                  {half - 0.35f, kFloor, centre + 1.4f}, kUnderframe);
        for (float axle : {-0.85f, 0.85f}) {
            for (float side : {-1.0f, 1.0f}) {
                parts.Add(*engine::MeshBuilder::Cylinder(kWheelRadius, 0.16f, 14),
                          PartMesh::AlongX({side * (half - 0.45f), wheelY, centre + axle}), kWheel);
            }
        }
    }
}

// The part carts and locomotive have in common. The shapes only collect in the plain mesh here, so
// the returned object shows nothing until the caller has run Show.
engine::GameObject* Vehicle(const Look& look, Parts& parts) {
    engine::GameObject* vehicle = engine::CreateTemplate(look.name);
    const float half = kWidth / 2.0f;
    const float nose = look.length / 2.0f;
    PartMesh& plain = parts.plain;
    plain.Box({-half, kFloor, -nose}, {half, look.height, nose}, look.paint);
    plain.Box({-half + 0.15f, look.height, -nose + 0.2f},
              {half - 0.15f, look.height + 0.25f, nose - 0.2f}, kRoof);
    // Stands 0.02 m proud of the painted sides, since two faces in the same plane would flicker.
    plain.Box({-half - 0.02f, kFloor + 0.35f, -nose + 0.1f},
              {half + 0.02f, kFloor + 0.6f, nose - 0.1f}, look.stripe);
    plain.Box({-half + 0.1f, kFloor - 0.25f, -nose + 0.3f}, {half - 0.1f, kFloor, nose - 0.3f},
              kUnderframe);
    // Buffers at both ends, so coupled vehicles seem to touch.
    for (float end : {-1.0f, 1.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            // Reaches 0.25 m past the body, so the buffers of two vehicles meet when their bodies
            // are 0.5 m apart.
            plain.Box({side * 0.9f - 0.15f, kFloor + 0.05f, end * nose - 0.25f},
                      {side * 0.9f + 0.15f, kFloor + 0.35f, end * nose + 0.25f}, kUnderframe);
        }
    }
    Bogies(plain, look.length);
    // Solid for the bus, moved by the line rather than by the physics.
    auto* collider = vehicle->AddComponent<engine::BoxCollider>();
    // Spans rail top to body top: for the locomotive 4.1 - 0.26 = 3.84 m, centred at 2.18 m. The
    // roof strip and the buffers stick out of it.
    collider->center = {0.0f, (TrainFactory::kRailTop + look.height) / 2.0f, 0.0f};
    collider->size = {kWidth, look.height - TrainFactory::kRailTop, look.length};
    auto* body = vehicle->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return vehicle;
}

void Windows(PartMesh& glass, const Look& look, float from, float to) {
    const float half = kWidth / 2.0f;
    const float sill = kFloor + 0.9f;
    const float head = look.height - 0.45f;
    // A window is placed only if its full 1.3 m fits before `to`. A coach's row runs from -4.8 to
    // 4.8, so windows start at -4.8, -3, -1.2, 0.6 and 2.4; one at 4.2 would end at 5.5 and is
    // left out.
    for (float z = from; z + 1.3f <= to; z += 1.8f) {
        for (float side : {-1.0f, 1.0f}) {
            // The wall has no opening: the pane straddles its face, 0.02 m to either side.
            glass.Box({side * half - 0.02f, sill, z}, {side * half + 0.02f, head, z + 1.3f},
                      glm::vec4(1.0f));
        }
    }
}

Traffic::TrafficTrainCart* BuildCart(const Look& look) {
    Parts parts;
    engine::GameObject* cart = Vehicle(look, parts);
    if (look.windows) {
        Windows(parts.glass, look, -look.length / 2.0f + 1.2f, look.length / 2.0f - 1.2f);
        for (float end : {-1.0f, 1.0f}) {
            parts.glass.Box({-0.45f, kFloor + 0.2f, end * look.length / 2.0f - 0.02f},
                            {0.45f, look.height - 0.3f, end * look.length / 2.0f + 0.02f},
                            glm::vec4(1.0f));
        }
    } else {
        // Ribs along a goods wagon's sides.
        for (float z = -look.length / 2.0f + 1.0f; z < look.length / 2.0f; z += 2.0f) {
            // On the 11 m wagon the ribs stand at -4.5, -2.5, -0.5, 1.5 and 3.5; the next would be
            // at 5.5, the body's end, which stops the loop.
            for (float side : {-1.0f, 1.0f}) {
                parts.plain.Box({side * kWidth / 2.0f - 0.05f, kFloor, z - 0.1f},
                                {side * kWidth / 2.0f + 0.05f, look.height, z + 0.1f}, look.stripe);
            }
        }
    }
    parts.Show(*cart);
    auto* traffic = cart->AddComponent<Traffic::TrafficTrainCart>();
    // The same two speeds BuildLocomotive gives the head; change them in both places.
    traffic->movementSpeed = TrainFactory::kSpeed;
    traffic->rotationSpeed = 8.0f;
    return traffic;
}

Traffic::TrafficTrain* BuildLocomotive(const TrainFactory& factory) {
    const Look look{
        "Locomotive", {0.75f, 0.12f, 0.1f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}, 13.0f, 4.1f, false};
    Parts parts;
    engine::GameObject* loco = Vehicle(look, parts);
    const float half = kWidth / 2.0f;
    const float nose = look.length / 2.0f;
    // A cab at each end with its windscreen and side windows; the engine room between. The cabs'
    // glass stays dark: the crew sit in the dark to see the line.
    for (float end : {-1.0f, 1.0f}) {
        parts.plain.Box({-half + 0.2f, kFloor + 1.6f, end * nose - 0.02f},
                        {half - 0.2f, look.height - 0.35f, end * nose + 0.02f}, kGlass);
        for (float side : {-1.0f, 1.0f}) {
            const float z = end * (nose - 1.3f);
            parts.plain.Box({side * half - 0.02f, kFloor + 1.5f, z - 0.6f},
                            {side * half + 0.02f, look.height - 0.4f, z + 0.6f}, kGlass);
            // Fits between the stripe, which ends at kFloor + 0.6, and the windscreen, which
            // starts at kFloor + 1.6. Both ends get a glowing pair.
            parts.lamps.Box({side * 0.9f - 0.2f, kFloor + 0.75f, end * nose - 0.03f},
                            {side * 0.9f + 0.2f, kFloor + 1.0f, end * nose + 0.03f},
                            glm::vec4(1.0f));
        }
    }
    // Five panels a side, the outermost reaching 3.5 m from the middle. The cab windows begin at
    // 6.5 - 1.3 - 0.6 = 4.6 m, so the two stay apart.
    for (float z = -3.0f; z <= 3.0f; z += 1.5f) {
        for (float side : {-1.0f, 1.0f}) {
            parts.plain.Box({side * half - 0.03f, kFloor + 1.4f, z - 0.5f},
                            {side * half + 0.03f, look.height - 0.6f, z + 0.5f}, kRoof);
        }
    }
    parts.Show(*loco);
    auto* train = loco->AddComponent<Traffic::TrafficTrain>();
    train->movementSpeed = TrainFactory::kSpeed;
    train->rotationSpeed = 8.0f;
    train->minAmountOfCarts = TrainFactory::kMinCarts;
    train->maxAmountOfCarts = TrainFactory::kMaxCarts;
    train->allCartsAreSame = false;
    // The list must be filled by now, or the train would have no cart templates to choose from.
    train->typeOfCartsForThisTrain = factory.Carts();
    train->hornSound = SoundBank::Shared().trainHorn;
    return train;
}

}  // namespace

void TrainFactory::Build() {
    // Without this a second Build would put the new carts behind the old references, four entries
    // for two kinds.
    carts_.clear();
    carts_.emplace_back(BuildCart(
        {"Coach", {0.2f, 0.35f, 0.6f, 1.0f}, {0.9f, 0.9f, 0.88f, 1.0f}, 12.0f, 3.9f, true}));
    carts_.emplace_back(BuildCart({"Goods Wagon",
                                   {0.45f, 0.3f, 0.2f, 1.0f},
                                   {0.32f, 0.2f, 0.13f, 1.0f},
                                   11.0f,
                                   3.4f,
                                   false}));
    locomotive_ = BuildLocomotive(*this);
}
