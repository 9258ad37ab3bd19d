#include "content/BusFactory.h"
#include "content/SceneParts.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PeopleFactory.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizeBehaviour.h"
#include "customization/DriverCustomization.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/PlayerVariables.h"
#include "traffic/AnimatedPerson.h"
#include "traffic/TrafficCar.h"

namespace {

const glm::vec4 kYellow{0.96f, 0.74f, 0.12f, 1.0f};
const glm::vec4 kTrim{0.18f, 0.18f, 0.2f, 1.0f};
// Tinted but see-through, so the driver sees out and the street sees in.
const glm::vec4 kGlass{0.35f, 0.5f, 0.62f, 0.3f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kCeiling{0.82f, 0.83f, 0.8f, 1.0f};
const glm::vec4 kSeat{0.2f, 0.3f, 0.55f, 1.0f};

engine::MeshRenderer* Shape(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                            glm::vec4 color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(object.name, color));
    return renderer;
}

// A box between two corners, added to `mesh` as one more sub-mesh.
void Slab(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to) {
    mesh.Append(*engine::MeshBuilder::Box(glm::abs(to - from)),
                glm::translate(glm::mat4(1.0f), (from + to) * 0.5f));
}

std::shared_ptr<engine::Mesh> SlabMesh(glm::vec3 from, glm::vec3 to) {
    auto mesh = std::make_shared<engine::Mesh>();
    Slab(*mesh, from, to);
    return mesh;
}

// The bus's origin is its centre of mass, 0.65 m above the road; the floor is 0.25 m above it.
constexpr float kFloor = 0.25f;

// The shell, in the bus's frame. Its walls are thin slabs rather than one solid block, so the
// windows can be real openings: the driver sees out of them and the street sees the people in.
constexpr float kHalfWidth = 1.25f;
constexpr float kNose = 6.0f;
constexpr float kTail = -6.0f;
constexpr float kWall = 0.06f;
constexpr float kSkirtBottom = 0.2f;
constexpr float kBodyBottom = 0.65f;
constexpr float kSill = 1.75f;  // bottom of the side windows
constexpr float kWindscreenBottom = 1.1f;
constexpr float kWindscreenHalfWidth = 1.1f;
constexpr float kRearWindowBottom = 1.95f;
constexpr float kRearWindowHalfWidth = 1.0f;
constexpr float kHeader = 2.75f;  // top of every window
constexpr float kRoofTop = 3.05f;
// The front door's opening on the right side.
constexpr float kDoorRear = 4.0f;
constexpr float kDoorFront = 5.2f;
constexpr float kDoorTop = 2.4f;
// Pillars between the side windows, by the middle of each.
constexpr float kPillars[] = {-5.94f, -3.6f, -1.2f, 1.2f, 3.6f, 5.94f};
constexpr float kPillarWidth = 0.12f;

// Skirt, floor and wheel arches, all in one sub-mesh: the dark parts of the body.
std::shared_ptr<engine::Mesh> Underbody() {
    auto mesh = std::make_shared<engine::Mesh>();
    const float skirtTop = 0.7f;
    const float out = kHalfWidth + 0.01f;
    const float in = kHalfWidth - kWall;
    Slab(*mesh, {-out, kSkirtBottom, kTail - 0.01f}, {-in, skirtTop, kNose + 0.01f});
    // The right skirt leaves the doorway open down to the floor.
    Slab(*mesh, {in, kSkirtBottom, kTail - 0.01f}, {out, skirtTop, kDoorRear});
    Slab(*mesh, {in, kSkirtBottom, kDoorFront}, {out, skirtTop, kNose + 0.01f});
    Slab(*mesh, {-out, kSkirtBottom, kNose - kWall}, {out, skirtTop, kNose + 0.01f});
    Slab(*mesh, {-out, kSkirtBottom, kTail - 0.01f}, {out, skirtTop, kTail + kWall});
    Slab(*mesh, {-in, kFloor - kWall, kTail + kWall}, {in, kFloor, kNose - kWall});
    // The tyres reach a little above the floor; low arches cover them.
    for (float z : {4.2f, -3.6f}) {
        for (float side : {-1.0f, 1.0f}) {
            Slab(*mesh, {side * 0.95f, kFloor, z - 0.6f}, {side * in, 0.42f, z + 0.6f});
        }
    }
    mesh->subMeshes.clear();  // one sub-mesh, one material
    return mesh;
}

// The painted walls and roof around the window openings, each slab a sub-mesh of the paint.
void PaintedShell(engine::Mesh& mesh) {
    const float in = kHalfWidth - kWall;
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * in;
        const float outer = side * kHalfWidth;
        const float x0 = std::min(inner, outer);
        const float x1 = std::max(inner, outer);
        if (side < 0.0f) {
            Slab(mesh, {x0, kBodyBottom, kTail}, {x1, kSill, kNose});
        } else {
            Slab(mesh, {x0, kBodyBottom, kTail}, {x1, kSill, kDoorRear});
            Slab(mesh, {x0, kBodyBottom, kDoorFront}, {x1, kSill, kNose});
            Slab(mesh, {x0, kDoorTop, kDoorRear}, {x1, kHeader, kDoorFront});
        }
        for (float z : kPillars) {
            const float half = kPillarWidth * 0.5f;
            Slab(mesh, {x0, kSill, std::max(kTail, z - half)},
                 {x1, kHeader, std::min(kNose, z + half)});
        }
    }
    // Front: below the windscreen and the corner posts beside it.
    Slab(mesh, {-kHalfWidth, kBodyBottom, kNose - kWall}, {kHalfWidth, kWindscreenBottom, kNose});
    for (float side : {-1.0f, 1.0f}) {
        Slab(mesh, {side * kWindscreenHalfWidth, kWindscreenBottom, kNose - kWall},
             {side * kHalfWidth, kHeader, kNose});
        Slab(mesh, {side * kRearWindowHalfWidth, kRearWindowBottom, kTail},
             {side * kHalfWidth, kHeader, kTail + kWall});
    }
    // Rear: below the rear window.
    Slab(mesh, {-kHalfWidth, kBodyBottom, kTail}, {kHalfWidth, kRearWindowBottom, kTail + kWall});
    // The roof reaches a little below the window tops, so its rounded lower edge stays hidden.
    mesh.Append(*engine::MeshBuilder::RoundedBox(
                    {2.0f * kHalfWidth, kRoofTop - kHeader + 0.1f, kNose - kTail}, 0.12f, 3),
                glm::translate(glm::mat4(1.0f), {0.0f, (kRoofTop + kHeader - 0.1f) * 0.5f, 0.0f}));
}

// Window panes sit in the wall's middle; thin boxes, so they show from inside and outside.
void Windows(engine::GameObject& bus) {
    const float pane = 0.02f;
    const float x = kHalfWidth - kWall * 0.5f;
    auto side = [&](const char* name, float sign, float rear, float front) {
        Shape(*SceneParts::Child(bus, name, glm::vec3(0.0f)),
              SlabMesh({sign * x - pane, kSill, rear}, {sign * x + pane, kHeader, front}), kGlass);
    };
    side("Left Windows", -1.0f, kTail, kNose);
    side("Right Windows", 1.0f, kTail, kDoorRear);
    side("Right Front Window", 1.0f, kDoorFront, kNose);
    const float front = kNose - kWall * 0.5f;
    Shape(*SceneParts::Child(bus, "Windscreen", glm::vec3(0.0f)),
          SlabMesh({-kWindscreenHalfWidth, kWindscreenBottom, front - pane},
                   {kWindscreenHalfWidth, kHeader, front + pane}),
          kGlass);
    const float rear = kTail + kWall * 0.5f;
    Shape(*SceneParts::Child(bus, "Rear Window", glm::vec3(0.0f)),
          SlabMesh({-kRearWindowHalfWidth, kRearWindowBottom, rear - pane},
                   {kRearWindowHalfWidth, kHeader, rear + pane}),
          kGlass);
}

// What the glass shows of the inside besides the people and seats: ceiling, dashboard, wheel.
void Interior(engine::GameObject& bus) {
    const float in = kHalfWidth - kWall;
    Shape(*SceneParts::Child(bus, "Ceiling", glm::vec3(0.0f)),
          SlabMesh({-in, kHeader - 0.05f, kTail + kWall}, {in, kHeader - 0.01f, kNose - kWall}),
          kCeiling);
    // The dashboard comes up to the windscreen's lower edge and no higher, out of the driver's
    // line of sight.
    Shape(*SceneParts::Child(bus, "Dashboard", glm::vec3(0.0f)),
          SlabMesh({-in, kFloor, 5.5f}, {in, kWindscreenBottom - 0.02f, kNose - kWall}), kTrim);
    engine::GameObject* wheel =
        SceneParts::Child(bus, "Steering Wheel", {-0.6f, 1.12f, 5.42f}, {-55.0f, 0.0f, 0.0f});
    Shape(*wheel, engine::MeshBuilder::Cylinder(0.2f, 0.04f, 16), kTyre);
}

// A cushion and a backrest over the place where a person sits.
std::shared_ptr<engine::Mesh> SeatMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    Slab(*mesh, {-0.2f, 0.3f, -0.2f}, {0.2f, 0.4f, 0.2f});
    Slab(*mesh, {-0.2f, 0.4f, -0.26f}, {0.2f, 0.95f, -0.18f});
    mesh->subMeshes.clear();
    return mesh;
}

static_assert((Traffic::TrafficCar::kObstacleLayerMask >> BusFactory::kBusLayer & 1) != 0,
              "traffic cars must see the bus");

CarController* BuildCityBus() {
    engine::GameObject* bus = engine::CreateTemplate("City Bus");
    bus->tag = "Player";
    // On the layer the traffic cars' obstacle rays look for, so they stop behind the bus.
    bus->SetLayer(BusFactory::kBusLayer);
    auto* body = bus->AddComponent<engine::Rigidbody>();
    body->angularDrag = 0.5f;
    auto* chassis = bus->AddComponent<engine::BoxCollider>();
    chassis->size = {2.5f, 2.8f, 12.0f};
    chassis->center = {0.0f, 1.6f, 0.0f};

    // Body: sub-mesh 0 is the dark underbody, every later one the paint.
    engine::GameObject* shell = SceneParts::Child(*bus, "Body", {0.0f, 0.0f, 0.0f});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*Underbody());
    PaintedShell(*mesh);
    auto* bodyRenderer = shell->AddComponent<engine::MeshRenderer>();
    bodyRenderer->mesh = mesh;
    bodyRenderer->materials = {std::make_shared<engine::Material>("Trim", kTrim),
                               std::make_shared<engine::Material>("Paint", kYellow)};
    Windows(*bus);
    Interior(*bus);
    engine::GameObject* sign = SceneParts::Child(*bus, "Route Sign", {0.0f, 2.85f, 6.02f});
    Shape(*sign, engine::MeshBuilder::Box({1.6f, 0.3f, 0.04f}), {0.1f, 0.1f, 0.1f, 1.0f});
    auto* route =
        SceneParts::Child(*sign, "Route Text", {0.0f, -0.12f, 0.04f}, {0.0f, 180.0f, 0.0f})
            ->AddComponent<engine::TextMesh>();
    route->text = "CITY";
    route->characterSize = 0.22f;
    route->color = {1.0f, 0.7f, 0.1f, 1.0f};

    // Wheels: the vehicle spins and steers the holders; the tyres lie along X inside them.
    auto* vehicle = bus->AddComponent<engine::RaycastVehicle>();
    auto* customize = bus->AddComponent<CustomizeBehaviour>();
    customize->body = bodyRenderer;
    int index = 0;
    for (float z : {4.2f, -3.6f}) {
        for (float x : {-1.05f, 1.05f}) {
            engine::RaycastVehicle::Wheel wheel;
            wheel.connectionPoint = {x, 0.3f, z};
            wheel.radius = 0.5f;
            wheel.suspensionRestLength = 0.45f;
            wheel.steerable = z > 0.0f;
            engine::GameObject* holder =
                SceneParts::Child(*bus, "Wheel " + std::to_string(index++), {x * 1.1f, -0.15f, z});
            engine::GameObject* tyre =
                SceneParts::Child(*holder, "Tyre", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
            customize->wheels.push_back(
                Shape(*tyre, engine::MeshBuilder::Cylinder(0.5f, 0.36f, 18), kTyre));
            wheel.visual = &holder->transform();
            vehicle->wheels.push_back(wheel);
        }
    }
    for (float z : {6.07f, -6.07f}) {
        engine::GameObject* plate =
            SceneParts::Child(*bus, z > 0 ? "Front Plate" : "Rear Plate", {0.0f, 0.55f, z});
        Shape(*plate, engine::MeshBuilder::Box({0.6f, 0.16f, 0.02f}), {0.95f, 0.95f, 0.95f, 1.0f});
        auto* text = SceneParts::Child(*plate, "Plate Text", {0.0f, -0.06f, z > 0 ? 0.02f : -0.02f},
                                       {0.0f, z > 0 ? 180.0f : 0.0f, 0.0f})
                         ->AddComponent<engine::TextMesh>();
        text->characterSize = 0.12f;
        text->color = {0.05f, 0.05f, 0.05f, 1.0f};
        customize->licenseTexts.push_back(text);
    }
    customize->RoofAccesory = SceneParts::Child(*bus, "Roof Accessory", {0.0f, 3.1f, 0.0f});

    auto* car = bus->AddComponent<CarController>();

    // Doors that slide out and forward.
    engine::GameObject* door = SceneParts::Child(*bus, "Front Door", {1.27f, 1.35f, 4.6f});
    Shape(*door, engine::MeshBuilder::Box({0.04f, 2.1f, 1.2f}), kGlass);
    // The frame and kick panel around the glass, moving with it.
    auto frame = std::make_shared<engine::Mesh>();
    Slab(*frame, {-0.03f, -1.05f, -0.6f}, {0.03f, -0.75f, 0.6f});
    Slab(*frame, {-0.03f, 0.97f, -0.6f}, {0.03f, 1.05f, 0.6f});
    for (float z : {-0.6f, 0.52f}) {
        Slab(*frame, {-0.03f, -0.75f, z}, {0.03f, 0.97f, z + 0.08f});
    }
    frame->subMeshes.clear();
    Shape(*SceneParts::Child(*door, "Door Frame", glm::vec3(0.0f)), frame, kTrim);
    auto* doors = bus->AddComponent<engine::AnimationPlayer>();
    auto open = std::make_shared<engine::AnimationClip>("Doors Open", 0.8f);
    open->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.0f,
                 {1.27f, 1.35f, 4.6f});
    open->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.8f,
                 {1.42f, 1.35f, 5.7f});
    auto close = std::make_shared<engine::AnimationClip>("Doors Close", 0.8f);
    close->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.0f,
                  {1.42f, 1.35f, 5.7f});
    close->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.8f,
                  {1.27f, 1.35f, 4.6f});
    doors->AddClip(open);
    doors->AddClip(close);

    auto* variables = bus->AddComponent<PlayerVariables>();
    variables->doorAnimation = doors;
    variables->openAnimation = open;
    variables->closeAnimation = close;
    // Seats in rows of four behind the door, the aisle between them.
    const auto seatMesh = SeatMesh();
    const auto seatMaterial = std::make_shared<engine::Material>("Seat", kSeat);
    auto seatAt = [&](const char* name, glm::vec3 at) {
        engine::GameObject* place = SceneParts::Child(*bus, name, at);
        auto* renderer = place->AddComponent<engine::MeshRenderer>();
        renderer->mesh = seatMesh;
        renderer->materials = {seatMaterial};
        return &place->transform();
    };
    for (int row = 0; row < BusFactory::kSeats / 4; ++row) {
        for (float x : {-0.85f, -0.4f, 0.4f, 0.85f}) {
            PlayerVariables::PassengerSeat seat;
            seat.placeToSit = seatAt("Seat", {x, kFloor, 3.0f - row * 1.3f});
            seat.Available = true;
            variables->placesToSit.push_back(seat);
        }
    }
    variables->placeForDriverToSit.placeToSit = seatAt("Driver Seat", {-0.6f, kFloor, 5.0f});
    variables->placeForDriverToSit.Available = false;
    // The way in: up to the door from the pavement, through it, and into the aisle.
    variables->pathToBus = {
        &SceneParts::Child(*bus, "Path Door Outside", {2.2f, kFloor - 0.9f, 4.6f}, {0, 270, 0})
             ->transform(),
        &SceneParts::Child(*bus, "Path Door Step", {0.9f, kFloor, 4.6f}, {0, 270, 0})->transform(),
        &SceneParts::Child(*bus, "Path Aisle", {0.0f, kFloor, 3.8f}, {0, 180, 0})->transform()};

    // Views: behind and above, closer behind, the driver's seat; and the door while boarding.
    auto view = [&](const char* name, glm::vec3 at, float distance, float height, bool force,
                    bool arrow, glm::vec3 arrowOffset) {
        PlayerVariables::CameraViewPoint point;
        point.ToLookAtPoint = &SceneParts::Child(*bus, name, at)->transform();
        point.Distance = distance;
        point.Height = height;
        point.ForceAtLocation = force;
        point.ShowArrow = arrow;
        point.ArrowOffset = arrowOffset;
        return point;
    };
    // The cab view is the driver's eye, just in front of the head (so the head is not in the
    // picture), tipped down a little to the road ahead. The arrow floats high in front of the
    // windscreen, above the line of sight.
    PlayerVariables::CameraViewPoint cab =
        view("View Cab", {-0.6f, 1.5f, 5.18f}, 0.0f, 0.0f, true, true, {0.6f, 0.95f, 5.5f});
    cab.ToLookAtPoint->SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
    cab.MaximumTilt = 0.0f;
    variables->theCameraViewPoints = {
        view("View Far", {0.0f, 2.6f, 2.0f}, 16.0f, 6.0f, false, true, {0.0f, 1.6f, 1.0f}),
        view("View Near", {0.0f, 2.4f, 1.0f}, 10.0f, 3.5f, false, true, {0.0f, 1.6f, 2.0f}), cab};
    // The door view stands on the pavement ahead of the door at head height and looks back along
    // the bus, so the door is on one side and the people walking up from the stop on the other.
    PlayerVariables::CameraViewPoint doorView =
        view("View Door", {4.3f, 1.15f, 8.2f}, 0.0f, 0.0f, true, false, glm::vec3(0.0f));
    doorView.ToLookAtPoint->SetLocalRotation(engine::Rotation::LookRotation(
        glm::vec3(2.65f, 0.8f, 2.5f) - doorView.ToLookAtPoint->localPosition()));
    doorView.MinimumFOV = 55.0f;
    doorView.MaximumFOV = 55.0f;
    doorView.MaximumTilt = 0.0f;
    variables->lookAtDoorViewPoint = doorView;

    engine::GameObject* arrowObject =
        SceneParts::Child(*bus, "Direction Arrow", {0.0f, 4.2f, 3.0f});
    auto arrowMesh = std::make_shared<engine::Mesh>();
    arrowMesh->Append(*engine::MeshBuilder::Box({0.35f, 0.15f, 1.2f}),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.3f}));
    for (float side : {-1.0f, 1.0f}) {
        arrowMesh->Append(
            *engine::MeshBuilder::Box({0.25f, 0.15f, 0.9f}),
            glm::translate(glm::mat4(1.0f), {side * 0.28f, 0.0f, 0.15f}) *
                glm::rotate(glm::mat4(1.0f), glm::radians(side * 40.0f), glm::vec3(0, 1, 0)));
    }
    auto* arrowRenderer = arrowObject->AddComponent<engine::MeshRenderer>();
    arrowRenderer->mesh = arrowMesh;
    arrowRenderer->materials = {
        std::make_shared<engine::Material>("Arrow", glm::vec4(0.3f, 0.95f, 0.3f, 1.0f))};
    arrowRenderer->materials.resize(3, arrowRenderer->materials.front());
    variables->theDirectionalArrow = arrowObject->AddComponent<DirectionalArrow>();
    return car;
}

}  // namespace

BusFactory::BusFactory() = default;

BusFactory::~BusFactory() = default;

void BusFactory::Build() {
    buses_.clear();
    drivers_.clear();
    auto bus = std::make_unique<CarCustomization>();
    bus->nameOfTheCar = "City Bus";
    bus->carCost = 0;
    bus->Unlocked = true;
    bus->carPrefab = BuildCityBus();
    const struct {
        glm::vec4 color;
        int cost;
    } paints[] = {{kYellow, 0},
                  {{0.85f, 0.2f, 0.18f, 1.0f}, 500},
                  {{0.2f, 0.45f, 0.85f, 1.0f}, 500},
                  {{0.2f, 0.65f, 0.35f, 1.0f}, 800}};
    for (const auto& p : paints) {
        CarCustomization::CarPaintCustomization paint;
        paint.paintColor = engine::Color(p.color);
        paint.paintCost = p.cost;
        paint.Unlocked = p.cost == 0;
        bus->carPaints.push_back(paint);
    }
    buses_.push_back(std::move(bus));

    auto driver = std::make_unique<DriverCustomization>();
    driver->driver = PeopleFactory::DriverTemplate();
    driver->Unlocked = true;
    drivers_.push_back(std::move(driver));
}

std::vector<CarCustomization*> BusFactory::Buses() const {
    std::vector<CarCustomization*> result;
    for (const auto& bus : buses_) {
        result.push_back(bus.get());
    }
    return result;
}

std::vector<DriverCustomization*> BusFactory::Drivers() const {
    std::vector<DriverCustomization*> result;
    for (const auto& driver : drivers_) {
        result.push_back(driver.get());
    }
    return result;
}
