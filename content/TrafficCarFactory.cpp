/*
 * Turns a table of car looks into templates that traffic can be spawned from. Each look passes
 * through BuildCar, which adds the visible model, one collision box, a kinematic body and the
 * driving component, then returns that component for the list. Materials and the horn's clip are
 * made or fetched once and shared by all the cars.
 */
#include "content/TrafficCarFactory.h"

#include <memory>

#include "content/CarModel.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "traffic/TrafficCar.h"

// Shifting the mask right by the layer's number brings that layer's bit to the lowest place, where
// `& 1` tests it. Changing either the layer or the mask so that they no longer match stops the
// build, before cars can drive through each other unseen.
static_assert((Traffic::TrafficCar::kObstacleLayerMask >> TrafficCarFactory::kCarLayer & 1) != 0,
              "cars must sit on a layer other cars' rays see");

namespace {

Traffic::TrafficClass* BuildCar(const CarModel::Look& look, const CarModel::Materials& materials,
                                const std::shared_ptr<engine::AudioClip>& horn) {
    engine::GameObject* car = engine::CreateTemplate(look.name);
    CarModel(look, materials).Build(*car);
    // One box round the body and cabin: what the bus hits, what other cars' rays see and what a
    // light's volume feels. The body is kinematic: the car moves by its transform, yet must
    // touch the light volumes and the bus.
    car->SetLayer(TrafficCarFactory::kCarLayer);
    auto* shell = car->AddComponent<engine::BoxCollider>();
    // The box follows the look's own measures, so a new shape needs no collider numbers. The
    // saloon's runs from 0.22 to 1.42: 1.2 high, with its centre at 0.82.
    shell->size = {look.width, look.roofTop - look.bodyBottom, look.length};
    shell->center = {0.0f, (look.roofTop + look.bodyBottom) / 2.0f, 0.0f};
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // A car that runs into the bus stops dead; it must not fling the bus across the junction.
    body->pushesWithItsMotion = false;
    auto* traffic = car->AddComponent<Traffic::TrafficCar>();
    // Without a clip the car still drives; it just gets no audio source.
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
    // Fields left out, such as `van` and `taxiSign`, keep the defaults of Look. Those given must
    // stay in the order Look declares them, as designated initialisers require.
    const CarModel::Look looks[] = {
        {.name = "Saloon",
         .paint = {0.62f, 0.1f, 0.12f, 1.0f},
         .length = 4.6f,
         .width = 1.8f,
         .bodyBottom = 0.22f,
         .bodyTop = 0.9f,
         .roofTop = 1.42f,
         .cabinRear = -1.2f,
         .cabinFront = 0.85f,
         .wheelRadius = 0.33f,
         .axle = 1.45f,
         .frontRake = 0.55f,
         .rearRake = 0.45f,
         .driverShirt = {0.25f, 0.3f, 0.45f, 1.0f},
         .driverSkin = {0.9f, 0.74f, 0.6f, 1.0f}},
        {.name = "Hatchback",
         .paint = {0.2f, 0.55f, 0.3f, 1.0f},
         .length = 3.8f,
         .width = 1.7f,
         .bodyBottom = 0.2f,
         .bodyTop = 0.88f,
         .roofTop = 1.48f,
         .cabinRear = -1.85f,
         .cabinFront = 0.55f,
         .wheelRadius = 0.31f,
         .axle = 1.2f,
         .frontRake = 0.5f,
         .rearRake = 0.22f,
         .driverShirt = {0.8f, 0.78f, 0.72f, 1.0f},
         .driverSkin = {0.55f, 0.38f, 0.28f, 1.0f}},
        {.name = "Van",
         .paint = {0.92f, 0.92f, 0.9f, 1.0f},
         .length = 5.1f,
         .width = 2.0f,
         .bodyBottom = 0.28f,
         .bodyTop = 1.15f,
         .roofTop = 2.25f,
         .cabinRear = -2.5f,
         .cabinFront = 1.35f,
         .wheelRadius = 0.36f,
         .axle = 1.7f,
         .frontRake = 0.35f,
         .rearRake = 0.0f,
         .driverShirt = {0.3f, 0.45f, 0.3f, 1.0f},
         .driverSkin = {0.75f, 0.55f, 0.42f, 1.0f},
         .van = true},
        {.name = "Taxi",
         .paint = {0.98f, 0.78f, 0.1f, 1.0f},
         .length = 4.6f,
         .width = 1.8f,
         .bodyBottom = 0.22f,
         .bodyTop = 0.9f,
         .roofTop = 1.42f,
         .cabinRear = -1.2f,
         .cabinFront = 0.85f,
         .wheelRadius = 0.33f,
         .axle = 1.45f,
         .frontRake = 0.55f,
         .rearRake = 0.45f,
         .driverShirt = {0.15f, 0.15f, 0.18f, 1.0f},
         .driverSkin = {0.45f, 0.3f, 0.22f, 1.0f},
         .taxiSign = true},
    };
    // Dropping the old references first lets Build run again without listing templates twice.
    cars_.clear();
    const CarModel::Materials materials = CarModel::Materials::Make();
    const std::shared_ptr<engine::AudioClip>& horn = SoundBank::Shared().carHorn;
    for (const CarModel::Look& look : looks) {
        // The list keeps the table's order: saloon, hatchback, van, taxi.
        cars_.emplace_back(BuildCar(look, materials, horn));
    }
}
