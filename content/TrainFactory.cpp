#include "content/TrainFactory.h"

#include <memory>
#include <string>

#include "content/Palette.h"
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
const glm::vec4 kUnderframe{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kWheel{0.3f, 0.3f, 0.32f, 1.0f};
const glm::vec4 kRoof{0.35f, 0.36f, 0.38f, 1.0f};
const glm::vec4 kHeadlight = Palette::kHeadlight;

constexpr float kWidth = 2.9f;
constexpr float kWheelRadius = 0.42f;
constexpr float kFloor = TrainFactory::kRailTop + 1.1f;  // the body's underside

// One vehicle's shape, in metres from its ground point on the line, its front towards +z.
struct Look {
    const char* name;
    glm::vec4 paint;
    glm::vec4 stripe;
    float length;
    float height;  // top of the body
    bool windows;  // a coach's row of windows; a wagon has none
};

void Box(engine::GameObject& parent, const std::string& name, glm::vec3 from, glm::vec3 to,
         glm::vec4 color) {
    engine::GameObject* part = SceneParts::Child(parent, name, (from + to) * 0.5f);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box(glm::abs(to - from));
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
}

// A bogie under each end: a frame and two axles of wheels showing on either side.
void Bogies(engine::GameObject& vehicle, float length) {
    const float half = kWidth / 2.0f;
    const float wheelY = TrainFactory::kRailTop + kWheelRadius;
    int index = 0;
    for (float end : {-1.0f, 1.0f}) {
        const float centre = end * (length / 2.0f - 2.2f);
        Box(vehicle, "Bogie", {-half + 0.35f, wheelY - 0.15f, centre - 1.4f},
            {half - 0.35f, kFloor, centre + 1.4f}, kUnderframe);
        for (float axle : {-0.85f, 0.85f}) {
            for (float side : {-1.0f, 1.0f}) {
                // The cylinder stands along Y; turned on its side its axis lies along X.
                engine::GameObject* wheel = SceneParts::Child(
                    vehicle, "Wheel " + std::to_string(index++),
                    {side * (half - 0.45f), wheelY, centre + axle}, {0.0f, 0.0f, 90.0f});
                auto* renderer = wheel->AddComponent<engine::MeshRenderer>();
                renderer->mesh = engine::MeshBuilder::Cylinder(kWheelRadius, 0.16f, 14);
                renderer->materials.push_back(std::make_shared<engine::Material>("Wheel", kWheel));
            }
        }
    }
}

engine::GameObject* Vehicle(const Look& look) {
    engine::GameObject* vehicle = engine::CreateTemplate(look.name);
    const float half = kWidth / 2.0f;
    const float nose = look.length / 2.0f;
    Box(*vehicle, "Body", {-half, kFloor, -nose}, {half, look.height, nose}, look.paint);
    Box(*vehicle, "Roof", {-half + 0.15f, look.height, -nose + 0.2f},
        {half - 0.15f, look.height + 0.25f, nose - 0.2f}, kRoof);
    Box(*vehicle, "Stripe", {-half - 0.02f, kFloor + 0.35f, -nose + 0.1f},
        {half + 0.02f, kFloor + 0.6f, nose - 0.1f}, look.stripe);
    Box(*vehicle, "Underframe", {-half + 0.1f, kFloor - 0.25f, -nose + 0.3f},
        {half - 0.1f, kFloor, nose - 0.3f}, kUnderframe);
    // Buffers at both ends, so coupled vehicles seem to touch.
    for (float end : {-1.0f, 1.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            Box(*vehicle, "Buffer", {side * 0.9f - 0.15f, kFloor + 0.05f, end * nose - 0.25f},
                {side * 0.9f + 0.15f, kFloor + 0.35f, end * nose + 0.25f}, kUnderframe);
        }
    }
    Bogies(*vehicle, look.length);
    // Solid for the bus, moved by the line rather than by the physics.
    auto* collider = vehicle->AddComponent<engine::BoxCollider>();
    collider->center = {0.0f, (TrainFactory::kRailTop + look.height) / 2.0f, 0.0f};
    collider->size = {kWidth, look.height - TrainFactory::kRailTop, look.length};
    auto* body = vehicle->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return vehicle;
}

void Windows(engine::GameObject& vehicle, const Look& look, float from, float to) {
    const float half = kWidth / 2.0f;
    const float sill = kFloor + 0.9f;
    const float head = look.height - 0.45f;
    for (float z = from; z + 1.3f <= to; z += 1.8f) {
        for (float side : {-1.0f, 1.0f}) {
            Box(vehicle, "Window", {side * half - 0.02f, sill, z},
                {side * half + 0.02f, head, z + 1.3f}, kGlass);
        }
    }
}

Traffic::TrafficTrainCart* BuildCart(const Look& look) {
    engine::GameObject* cart = Vehicle(look);
    if (look.windows) {
        Windows(*cart, look, -look.length / 2.0f + 1.2f, look.length / 2.0f - 1.2f);
        for (float end : {-1.0f, 1.0f}) {
            Box(*cart, "End Door", {-0.45f, kFloor + 0.2f, end * look.length / 2.0f - 0.02f},
                {0.45f, look.height - 0.3f, end * look.length / 2.0f + 0.02f}, kGlass);
        }
    } else {
        // Ribs along a goods wagon's sides.
        for (float z = -look.length / 2.0f + 1.0f; z < look.length / 2.0f; z += 2.0f) {
            for (float side : {-1.0f, 1.0f}) {
                Box(*cart, "Rib", {side * kWidth / 2.0f - 0.05f, kFloor, z - 0.1f},
                    {side * kWidth / 2.0f + 0.05f, look.height, z + 0.1f}, look.stripe);
            }
        }
    }
    auto* traffic = cart->AddComponent<Traffic::TrafficTrainCart>();
    traffic->movementSpeed = TrainFactory::kSpeed;
    traffic->rotationSpeed = 8.0f;
    return traffic;
}

Traffic::TrafficTrain* BuildLocomotive(const TrainFactory& factory) {
    const Look look{
        "Locomotive", {0.75f, 0.12f, 0.1f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}, 13.0f, 4.1f, false};
    engine::GameObject* loco = Vehicle(look);
    const float half = kWidth / 2.0f;
    const float nose = look.length / 2.0f;
    // A cab at each end with its windscreen and side windows; the engine room between.
    for (float end : {-1.0f, 1.0f}) {
        Box(*loco, "Windscreen", {-half + 0.2f, kFloor + 1.6f, end * nose - 0.02f},
            {half - 0.2f, look.height - 0.35f, end * nose + 0.02f}, kGlass);
        for (float side : {-1.0f, 1.0f}) {
            const float z = end * (nose - 1.3f);
            Box(*loco, "Cab Window", {side * half - 0.02f, kFloor + 1.5f, z - 0.6f},
                {side * half + 0.02f, look.height - 0.4f, z + 0.6f}, kGlass);
            Box(*loco, "Headlight", {side * 0.9f - 0.2f, kFloor + 0.75f, end * nose - 0.03f},
                {side * 0.9f + 0.2f, kFloor + 1.0f, end * nose + 0.03f}, kHeadlight);
        }
    }
    for (float z = -3.0f; z <= 3.0f; z += 1.5f) {
        for (float side : {-1.0f, 1.0f}) {
            Box(*loco, "Grille", {side * half - 0.03f, kFloor + 1.4f, z - 0.5f},
                {side * half + 0.03f, look.height - 0.6f, z + 0.5f}, kRoof);
        }
    }
    auto* train = loco->AddComponent<Traffic::TrafficTrain>();
    train->movementSpeed = TrainFactory::kSpeed;
    train->rotationSpeed = 8.0f;
    train->minAmountOfCarts = TrainFactory::kMinCarts;
    train->maxAmountOfCarts = TrainFactory::kMaxCarts;
    train->allCartsAreSame = false;
    train->typeOfCartsForThisTrain = factory.Carts();
    train->hornSound = SoundBank::Shared().trainHorn;
    return train;
}

}  // namespace

void TrainFactory::Build() {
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
