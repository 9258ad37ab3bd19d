#include "content/RailwayBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "content/GridLayout.h"
#include "content/SceneLights.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "content/TrainFactory.h"
#include "content/TrainSchedule.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/BaseParkingGate.h"
#include "traffic/ParkingGate.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"
#include "traffic/TrafficTrain.h"
#include "traffic/TrainStopHandler.h"
#include "traffic/TrainTrafficLight.h"
#include "traffic/WayPointManager.h"

namespace {

const glm::vec4 kSteel{0.55f, 0.56f, 0.6f, 1.0f};
const glm::vec4 kHousing{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kLamp{1.0f, 0.12f, 0.05f, 1.0f};
const glm::vec4 kRed{0.85f, 0.12f, 0.1f, 1.0f};
const glm::vec4 kWhite{0.95f, 0.95f, 0.92f, 1.0f};
constexpr float kCurb = 0.15f;
// Along the road from the track: the crossing light's volume, the point cars brake towards, and
// the barrier.
constexpr float kVolumeEnd = 5.0f;
constexpr float kVolumeLength = 4.0f;
constexpr float kStopPoint = 4.5f;
constexpr float kBarrier = 4.0f;

engine::MeshRenderer* Box(engine::GameObject& parent, const std::string& name, glm::vec3 centre,
                          glm::vec3 size, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f)) {
    engine::GameObject* part = SceneParts::Child(parent, name, centre, euler);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box(size);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    return renderer;
}

// A striped boom on its pivot, lying along the pivot's local +z while closed and standing up
// while open.
Traffic::BaseParkingGate* Barrier(engine::GameObject& gate, float length, bool parking) {
    Box(gate, "Barrier Post", {0.0f, kCurb + 0.6f, 0.0f}, {0.4f, 1.2f, 0.4f}, kSteel);
    engine::GameObject* pivot = SceneParts::Child(gate, "Boom Pivot", {0.0f, 1.05f, 0.0f});
    const int stripes = static_cast<int>(length);
    const float piece = (length - 0.3f) / static_cast<float>(stripes);
    for (int k = 0; k < stripes; ++k) {
        Box(*pivot, "Boom", {0.0f, 0.0f, 0.3f + (static_cast<float>(k) + 0.5f) * piece},
            {0.14f, 0.14f, piece}, k % 2 == 0 ? kRed : kWhite);
    }
    Traffic::BaseParkingGate* barrier = parking ? gate.AddComponent<Traffic::ParkingGate>()
                                                : gate.AddComponent<Traffic::BaseParkingGate>();
    barrier->parkingGate = &pivot->transform();
    barrier->closedRotation = glm::vec3(0.0f);
    barrier->openedRotation = glm::vec3(-88.0f, 0.0f, 0.0f);
    barrier->timeInSecondsToRotate = RailwayBuilder::kSwingTime;
    return barrier;
}

class Builder {
public:
    Builder(engine::Scene& scene, const GridLayout& layout, Traffic::WayPointManager& wayPoints,
            const TrainFactory& trains)
        : scene_(scene),
          g_(layout),
          wayPoints_(wayPoints),
          trains_(trains),
          root_(engine::GameObject::Create("Railway", scene)) {}

    engine::GameObject* Run() {
        Crossing();
        Depot();
        return root_;
    }

private:
    engine::GameObject* Child(const std::string& name, glm::vec3 position, float yaw = 0.0f) {
        return SceneParts::Child(*root_, name, position, {0.0f, yaw, 0.0f});
    }

    // The approach from the west (side -1, traffic heading east) or from the east (side +1).
    Traffic::TrainTrafficLight* Approach(
        float side, std::vector<engine::Ref<Traffic::BaseParkingGate>>& gates) {
        const float x = g_.TrackX();
        const float road = g_.SpurJunction().z;
        const float h = g_.Half();
        const glm::vec3 travel{-side, 0.0f, 0.0f};
        const float right = GridLayout::RightOf(travel).z;  // the approach's kerb side along z
        const std::string name = side < 0.0f ? "West" : "East";

        // The light watches the last metres of the approach lanes before the barrier: a car
        // braking from its full speed on entering stops a few metres short of the boom, and a
        // car that was already past the volume when the lights turned red clears the track.
        // Its far side (local -x) lies towards the track.
        const glm::vec3 centre{x + side * (kVolumeEnd + kVolumeLength / 2.0f), 1.5f,
                               road + right * h / 2.0f};
        engine::GameObject* lightObject =
            Child("Crossing Light " + name, centre, side < 0.0f ? 180.0f : 0.0f);
        auto* volume = lightObject->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {kVolumeLength, 3.0f, h - 0.5f};
        auto* light = lightObject->AddComponent<Traffic::TrainTrafficLight>();
        // One bell per crossing: the two sides ringing together would only sound doubled.
        if (side < 0.0f) {
            light->bellSound = SoundBank::Shared().crossingBell;
        }
        engine::GameObject* border =
            SceneParts::Child(*lightObject, "Stop Point",
                              {-(kVolumeLength / 2.0f + kVolumeEnd - kStopPoint), -1.5f, 0.0f});
        light->border = &border->transform();

        // The signal on the kerb, facing the traffic: a St Andrew's cross over two lamps that
        // take turns.
        engine::GameObject* post =
            Child("Crossing Signal " + name, {x + side * 5.5f, kCurb, road + right * (h + 1.2f)},
                  side < 0.0f ? 90.0f : -90.0f);
        // The post's local -z faces the oncoming traffic.
        Box(*post, "Signal Post", {0.0f, 1.6f, 0.0f}, {0.16f, 3.2f, 0.16f}, kSteel);
        for (float tilt : {-40.0f, 40.0f}) {
            Box(*post, "Crossbuck", {0.0f, 3.35f, -0.1f}, {1.5f, 0.22f, 0.05f}, kWhite,
                {0.0f, 0.0f, tilt});
        }
        Box(*post, "Lamp Bar", {0.0f, 2.45f, 0.08f}, {1.2f, 0.14f, 0.08f}, kHousing);
        for (float across : {-0.42f, 0.42f}) {
            Box(*post, "Lamp Housing", {across, 2.45f, 0.1f}, {0.42f, 0.42f, 0.1f}, kHousing);
            Traffic::TrainTrafficLight::TrafficLightGroup group;
            group.lights.emplace_back(
                Box(*post, "Lamp", {across, 2.45f, 0.02f}, {0.3f, 0.3f, 0.06f}, kLamp));
            light->lightGroups.push_back(std::move(group));
        }

        // The barrier on the same kerb, its boom across the approach lanes to the middle.
        engine::GameObject* gateObject =
            Child("Crossing Gate " + name, {x + side * kBarrier, 0.0f, road + right * (h + 0.4f)},
                  right < 0.0f ? 0.0f : 180.0f);
        Traffic::BaseParkingGate* gate = Barrier(*gateObject, h + 0.2f, false);
        gate->currentlyOpened = true;
        gate->timeInSecondsToStayOpen = 0.0f;  // only the crossing moves it
        gates.emplace_back(gate);
        return light;
    }

    void Crossing() {
        std::vector<engine::Ref<Traffic::BaseParkingGate>> gates;
        engine::GameObject* crossingObject =
            Child("Level Crossing", {g_.TrackX(), 0.0f, g_.SpurJunction().z});
        auto* group = crossingObject->AddComponent<Traffic::TrafficLightGroup>();
        for (float side : {-1.0f, 1.0f}) {
            group->theTrafficLightsOfThisGroup.emplace_back(Approach(side, gates));
        }
        Traffic::TrafficLightHandler* handler = SceneLights::Handler(scene_);
        handler->allTrafficGroups.emplace_back(group);

        auto* crossing = crossingObject->AddComponent<Traffic::TrainStopHandler>();
        crossing->theTrafficLightHandler = handler;
        crossing->allParkingGates = gates;
        crossing->trainLights = group;
        crossing->timeBeforeGatesClose = RailwayBuilder::kTimeBeforeGatesClose;
        crossing->timeBeforeGatesOpen = RailwayBuilder::kTimeBeforeGatesOpen;

        auto* schedule = Child("Trains", glm::vec3(0.0f))->AddComponent<TrainSchedule>();
        schedule->trainTemplate = trains_.Locomotive();
        schedule->theWayPointManager = &wayPoints_;
        schedule->theCrossing = crossing;
        schedule->crossingPoint = crossingObject->transform().position();
        schedule->crossingHalfWidth = g_.Half() + g_.pavementWidth;
        schedule->timeBetweenTrains = RailwayBuilder::kTimeBetweenTrains;
    }

    // The barrier across the yard's opening, with its volume reaching out on both sides of it.
    void Depot() {
        const GridLayout::Area yard = g_.Yard();
        const float half = g_.gateWidth / 2.0f;
        const float z = g_.PadCentre().z;
        engine::GameObject* gateObject = Child("Depot Gate", {yard.min.x, 0.0f, z - half - 0.4f});
        auto* volume = gateObject->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->center = {0.0f, 1.5f, half + 0.4f};
        volume->size = {16.0f, 3.0f, g_.gateWidth};
        Traffic::BaseParkingGate* gate = Barrier(*gateObject, g_.gateWidth + 0.2f, true);
        gate->currentlyOpened = false;
        gate->timeInSecondsToStayOpen = 2.0f;
    }

    engine::Scene& scene_;
    const GridLayout& g_;
    Traffic::WayPointManager& wayPoints_;
    const TrainFactory& trains_;
    engine::GameObject* root_;
};

}  // namespace

engine::GameObject* RailwayBuilder::Build(engine::Scene& scene, const GridLayout& layout,
                                          Traffic::WayPointManager& wayPoints,
                                          const TrainFactory& trains) {
    return Builder(scene, layout, wayPoints, trains).Run();
}
