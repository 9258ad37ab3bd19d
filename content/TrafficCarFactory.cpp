#include "content/TrafficCarFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "traffic/TrafficCar.h"

static_assert((Traffic::TrafficCar::kObstacleLayerMask >> TrafficCarFactory::kCarLayer & 1) != 0,
              "cars must sit on a layer other cars' rays see");

namespace {

const glm::vec4 kGlass = Palette::kVehicleGlass;
const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kHub{0.6f, 0.62f, 0.65f, 1.0f};
const glm::vec4 kHeadlight = Palette::kHeadlight;
const glm::vec4 kTaillight{0.8f, 0.08f, 0.06f, 1.0f};
const glm::vec4 kBumper{0.15f, 0.15f, 0.16f, 1.0f};

// A car's proportions, in metres from its ground point (the middle of the road under it), its
// nose towards +z.
struct Look {
    const char* name;
    glm::vec4 paint;
    float length;
    float width;
    float bodyBottom;  // ground clearance
    float bodyTop;     // bonnet and boot height, where the windows begin
    float roofTop;
    float cabinRear;  // the cabin's back and front along z
    float cabinFront;
    float wheelRadius;
    float axle;  // distance of each axle from the middle
    bool taxiSign = false;
};

void Box(engine::GameObject& parent, const std::string& name, glm::vec3 from, glm::vec3 to,
         glm::vec4 color) {
    engine::GameObject* part = SceneParts::Child(parent, name, (from + to) * 0.5f);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box(glm::abs(to - from));
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
}

void Body(engine::GameObject& car, const Look& look) {
    const float half = look.width / 2.0f;
    const float nose = look.length / 2.0f;
    Box(car, "Body", {-half, look.bodyBottom, -nose}, {half, look.bodyTop, nose}, look.paint);
    // The cabin is a little narrower than the body; its glass is set just proud of it on every
    // side, leaving the roof and the pillars in paint.
    const float cabin = half - 0.08f;
    Box(car, "Cabin", {-cabin, look.bodyTop, look.cabinRear},
        {cabin, look.roofTop, look.cabinFront}, look.paint);
    const float sill = look.bodyTop + 0.04f;
    const float header = look.roofTop - 0.07f;
    const float pillar = 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        Box(car, side < 0 ? "Left Windows" : "Right Windows",
            {side * cabin - 0.01f, sill, look.cabinRear + pillar},
            {side * cabin + 0.01f, header, look.cabinFront - pillar}, kGlass);
    }
    Box(car, "Windscreen", {-cabin + pillar, sill, look.cabinFront - 0.01f},
        {cabin - pillar, header, look.cabinFront + 0.01f}, kGlass);
    Box(car, "Rear Window", {-cabin + pillar, sill, look.cabinRear - 0.01f},
        {cabin - pillar, header, look.cabinRear + 0.01f}, kGlass);

    const float lamp = look.bodyTop - 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half - 0.25f);
        Box(car, "Headlight", {x - 0.18f, lamp - 0.08f, nose - 0.02f},
            {x + 0.18f, lamp + 0.06f, nose + 0.02f}, kHeadlight);
        Box(car, "Tail Light", {x - 0.15f, lamp - 0.08f, -nose - 0.02f},
            {x + 0.15f, lamp + 0.06f, -nose + 0.02f}, kTaillight);
    }
    for (float end : {-1.0f, 1.0f}) {
        Box(car, end > 0 ? "Front Bumper" : "Rear Bumper",
            {-half - 0.02f, look.bodyBottom, end * nose - 0.08f},
            {half + 0.02f, look.bodyBottom + 0.18f, end * nose + 0.08f}, kBumper);
    }
}

void Wheels(engine::GameObject& car, const Look& look) {
    const float x = look.width / 2.0f - 0.12f;
    int index = 0;
    for (float z : {look.axle, -look.axle}) {
        for (float side : {-1.0f, 1.0f}) {
            // The cylinder stands along Y; turned on its side its axis lies along X.
            engine::GameObject* wheel =
                SceneParts::Child(car, "Wheel " + std::to_string(index++),
                                  {side * x, look.wheelRadius, z}, {0.0f, 0.0f, 90.0f});
            auto* tyre = wheel->AddComponent<engine::MeshRenderer>();
            tyre->mesh = engine::MeshBuilder::Cylinder(look.wheelRadius, 0.24f, 14);
            tyre->materials.push_back(std::make_shared<engine::Material>("Tyre", kTyre));
            engine::GameObject* hub = SceneParts::Child(*wheel, "Hub", {0.0f, side * 0.125f, 0.0f});
            auto* cap = hub->AddComponent<engine::MeshRenderer>();
            cap->mesh = engine::MeshBuilder::Cylinder(look.wheelRadius * 0.55f, 0.02f, 10);
            cap->materials.push_back(std::make_shared<engine::Material>("Hub", kHub));
        }
    }
}

void TaxiSign(engine::GameObject& car, const Look& look) {
    const float middle = (look.cabinRear + look.cabinFront) * 0.5f;
    Box(car, "Taxi Sign", {-0.3f, look.roofTop, middle - 0.12f},
        {0.3f, look.roofTop + 0.2f, middle + 0.12f}, {0.12f, 0.12f, 0.12f, 1.0f});
    for (float end : {-1.0f, 1.0f}) {
        auto* text =
            SceneParts::Child(car, "Taxi Text", {0.0f, look.roofTop + 0.03f, middle + end * 0.13f},
                              {0.0f, end > 0 ? 180.0f : 0.0f, 0.0f})
                ->AddComponent<engine::TextMesh>();
        text->text = "TAXI";
        text->characterSize = 0.12f;
        text->color = {1.0f, 0.85f, 0.2f, 1.0f};
    }
}

Traffic::TrafficClass* BuildCar(const Look& look, const std::shared_ptr<engine::AudioClip>& horn) {
    engine::GameObject* car = engine::CreateTemplate(look.name);
    Body(*car, look);
    Wheels(*car, look);
    if (look.taxiSign) {
        TaxiSign(*car, look);
    }
    // One box round the body and cabin: what the bus hits, what other cars' rays see and what a
    // light's volume feels. The body is kinematic: the car moves by its transform, yet must
    // touch the light volumes and the bus.
    car->SetLayer(TrafficCarFactory::kCarLayer);
    auto* shell = car->AddComponent<engine::BoxCollider>();
    shell->size = {look.width, look.roofTop - look.bodyBottom, look.length};
    shell->center = {0.0f, (look.roofTop + look.bodyBottom) / 2.0f, 0.0f};
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // A car that runs into the bus stops dead; it must not fling the bus across the junction.
    body->pushesWithItsMotion = false;
    auto* traffic = car->AddComponent<Traffic::TrafficCar>();
    traffic->hornSound = horn;
    // The horn's source comes with the car, so a pooled car adds no component at its first honk.
    if (horn) {
        auto* source = car->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = horn;
        traffic->myAudioSource = source;
    }
    traffic->car = true;
    traffic->movementSpeed = TrafficCarFactory::kSpeed;
    traffic->rotationSpeed = TrafficCarFactory::kRotationSpeed;
    return traffic;
}

}  // namespace

void TrafficCarFactory::Build() {
    const Look looks[] = {
        {"Saloon",
         {0.62f, 0.1f, 0.12f, 1.0f},
         4.6f,
         1.8f,
         0.22f,
         0.9f,
         1.42f,
         -1.2f,
         0.85f,
         0.33f,
         1.45f},
        {"Hatchback",
         {0.2f, 0.55f, 0.3f, 1.0f},
         3.8f,
         1.7f,
         0.2f,
         0.88f,
         1.48f,
         -1.85f,
         0.55f,
         0.31f,
         1.2f},
        {"Van",
         {0.92f, 0.92f, 0.9f, 1.0f},
         5.1f,
         2.0f,
         0.28f,
         1.15f,
         2.25f,
         -2.5f,
         1.35f,
         0.36f,
         1.7f},
        {"Taxi",
         {0.98f, 0.78f, 0.1f, 1.0f},
         4.6f,
         1.8f,
         0.22f,
         0.9f,
         1.42f,
         -1.2f,
         0.85f,
         0.33f,
         1.45f,
         true},
    };
    cars_.clear();
    const std::shared_ptr<engine::AudioClip>& horn = SoundBank::Shared().carHorn;
    for (const Look& look : looks) {
        cars_.emplace_back(BuildCar(look, horn));
    }
}
