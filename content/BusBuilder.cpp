#include "content/BusBuilder.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/BusFittings.h"
#include "content/BusShell.h"
#include "content/BusTextures.h"
#include "content/PartMesh.h"
#include "content/SceneParts.h"
#include "customization/CustomizeBehaviour.h"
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
#include "traffic/TrafficCar.h"

namespace {

const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kPlate{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kSeatFrame{0.3f, 0.31f, 0.33f, 1.0f};

static_assert((Traffic::TrafficCar::kObstacleLayerMask >> BusBuilder::kBusLayer & 1) != 0,
              "traffic cars must see the bus");

// A cushion and a backrest over the place where a person sits, on a pedestal, with a grab
// handle along the top of the back for those walking past.
void AddSeat(PartMesh& interior, glm::vec3 at, float width, glm::vec4 color) {
    const float half = width * 0.5f;
    const glm::vec3 chrome = glm::vec3(BusShell::kRail);
    interior.Box(at + glm::vec3(-half, 0.3f, -0.2f), at + glm::vec3(half, 0.4f, 0.2f), color);
    interior.Box(at + glm::vec3(-half, 0.4f, -0.26f), at + glm::vec3(half, 0.95f, -0.18f), color);
    interior.Box(at + glm::vec3(-0.05f, 0.0f, -0.12f), at + glm::vec3(0.05f, 0.3f, 0.08f),
                 kSeatFrame);
    interior.Bar(at + glm::vec3(-half + 0.06f, 0.99f, -0.22f),
                 at + glm::vec3(half - 0.06f, 0.99f, -0.22f), 0.025f, glm::vec4(chrome, 1.0f));
}

PlayerVariables::CameraViewPoint View(engine::GameObject& bus, const char* name, glm::vec3 at,
                                      float distance, float height, bool force, bool arrow,
                                      glm::vec3 arrowOffset) {
    PlayerVariables::CameraViewPoint point;
    point.ToLookAtPoint = &SceneParts::Child(bus, name, at)->transform();
    point.Distance = distance;
    point.Height = height;
    point.ForceAtLocation = force;
    point.ShowArrow = arrow;
    point.ArrowOffset = arrowOffset;
    return point;
}

}  // namespace

CarController* BusBuilder::Build() const {
    engine::GameObject* bus = engine::CreateTemplate(design_.name);
    bus->tag = "Player";
    // On the layer the traffic cars' obstacle rays look for, so they stop behind the bus.
    bus->SetLayer(kBusLayer);
    Chassis(*bus);
    const glm::vec4 paint = design_.paints.empty() ? glm::vec4(1.0f) : design_.paints.front().color;
    PartMesh interior;
    PartMesh details;
    engine::MeshRenderer* body = BusShell(design_).Build(*bus, paint, interior);
    RouteSign(*bus);

    auto* vehicle = bus->AddComponent<engine::RaycastVehicle>();
    auto* customize = bus->AddComponent<CustomizeBehaviour>();
    customize->body = body;
    Wheels(*bus, *vehicle, *customize);
    Plates(*bus, *customize, details);
    BusFittings(design_).Build(*bus, details);
    customize->RoofAccesory =
        SceneParts::Child(*bus, "Roof Accessory", {0.0f, design_.roofTop + 0.05f, 0.0f});

    auto* car = bus->AddComponent<CarController>();
    Tune(*car);
    const DoorParts door = Door(*bus);
    auto* variables = bus->AddComponent<PlayerVariables>();
    variables->doorAnimation = door.player;
    variables->openAnimation = door.open;
    variables->closeAnimation = door.close;
    Seats(*bus, *variables, interior);
    BusShell::Shape(*SceneParts::Child(*bus, "Interior", glm::vec3(0.0f)), interior.Take(),
                    glm::vec4(1.0f));
    BoardingPath(*bus, *variables);
    Views(*bus, *variables);
    Arrow(*bus, *variables);
    return car;
}

void BusBuilder::Chassis(engine::GameObject& bus) const {
    auto* body = bus.AddComponent<engine::Rigidbody>();
    body->angularDrag = 0.5f;
    // From the skirt's lower edge to just under the roof's top, so the wheel rays start inside.
    auto* chassis = bus.AddComponent<engine::BoxCollider>();
    const float top = design_.roofTop - 0.05f;
    chassis->size = {2.0f * design_.halfWidth, top - design_.skirtBottom, design_.length()};
    chassis->center = {0.0f, (top + design_.skirtBottom) * 0.5f,
                       (design_.nose + design_.tail) * 0.5f};
}

void BusBuilder::RouteSign(engine::GameObject& bus) const {
    engine::GameObject* sign =
        SceneParts::Child(bus, "Route Sign", {0.0f, design_.header + 0.1f, design_.nose + 0.02f});
    BusShell::Shape(*sign, engine::MeshBuilder::Box({1.6f, 0.3f, 0.04f}), {0.1f, 0.1f, 0.1f, 1.0f});
    // The face shows the route until a level puts its own name there.
    engine::GameObject* face = SceneParts::Child(*sign, BusTextures::kDestinationSign,
                                                 {0.0f, 0.0f, 0.025f}, {0.0f, 180.0f, 0.0f});
    auto* renderer = face->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Quad(1.52f, 0.285f);
    renderer->materials.push_back(BusTextures::DestinationSign(design_.routeText));
}

// The vehicle spins and steers the holders; the tyres lie along X inside them, so a wheel option
// only swaps the tyre.
void BusBuilder::Wheels(engine::GameObject& bus, engine::RaycastVehicle& vehicle,
                        CustomizeBehaviour& customize) const {
    int index = 0;
    for (const BusDesign::Axle& axle : design_.axles) {
        for (float x : {-design_.track, design_.track}) {
            engine::RaycastVehicle::Wheel wheel;
            wheel.connectionPoint = {x, design_.connectionHeight, axle.z};
            wheel.radius = design_.wheelRadius;
            wheel.suspensionRestLength = design_.suspensionRestLength;
            wheel.steerable = axle.steers;
            const glm::vec3 centre{x, design_.connectionHeight - design_.suspensionRestLength,
                                   axle.z};
            engine::GameObject* holder =
                SceneParts::Child(bus, "Wheel " + std::to_string(index++), centre);
            engine::GameObject* tyre =
                SceneParts::Child(*holder, "Tyre", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
            customize.wheels.push_back(BusShell::Shape(
                *tyre, engine::MeshBuilder::Cylinder(design_.wheelRadius, design_.tyreWidth, 18),
                kTyre));
            wheel.visual = &holder->transform();
            vehicle.wheels.push_back(wheel);
        }
    }
}

void BusBuilder::Plates(engine::GameObject& bus, CustomizeBehaviour& customize,
                        PartMesh& details) const {
    const float y = design_.bodyBottom - 0.1f;
    for (bool front : {true, false}) {
        const float z = front ? design_.nose + 0.07f : design_.tail - 0.07f;
        engine::GameObject* plate =
            SceneParts::Child(bus, front ? "Front Plate" : "Rear Plate", {0.0f, y, z});
        // The plate's face is drawn with the fittings; the plate object carries its text.
        details.Box({-0.3f, y - 0.08f, z - 0.01f}, {0.3f, y + 0.08f, z + 0.01f}, kPlate);
        details.Box({-0.32f, y - 0.1f, z + (front ? -0.015f : 0.005f)},
                    {0.32f, y + 0.1f, z + (front ? -0.005f : 0.015f)}, BusShell::kTrim);
        auto* text = SceneParts::Child(*plate, "Plate Text", {0.0f, -0.06f, front ? 0.02f : -0.02f},
                                       {0.0f, front ? 180.0f : 0.0f, 0.0f})
                         ->AddComponent<engine::TextMesh>();
        text->characterSize = 0.12f;
        text->color = {0.05f, 0.05f, 0.05f, 1.0f};
        customize.licenseTexts.push_back(text);
    }
}

// A glass door with its frame and kick panel that slides out of the opening and along the body.
BusBuilder::DoorParts BusBuilder::Door(engine::GameObject& bus) const {
    const float bottom = design_.floor + 0.05f;
    const float halfHeight = (design_.doorTop - bottom) * 0.5f;
    const float halfWidth = (design_.doorFront - design_.doorRear) * 0.5f;
    const glm::vec3 closed{design_.halfWidth + 0.02f, bottom + halfHeight, design_.doorMiddle()};
    const glm::vec3 open = closed + design_.doorSlide;
    engine::GameObject* door = SceneParts::Child(bus, "Front Door", closed);
    BusShell::Shape(*door, engine::MeshBuilder::Box({0.04f, 2.0f * halfHeight, 2.0f * halfWidth}),
                    BusShell::kGlass);
    auto frame = std::make_shared<engine::Mesh>();
    const float kick = halfHeight - 0.3f;
    const float lintel = halfHeight - 0.08f;
    BusShell::Slab(*frame, {-0.03f, -halfHeight, -halfWidth}, {0.03f, -kick, halfWidth});
    BusShell::Slab(*frame, {-0.03f, lintel, -halfWidth}, {0.03f, halfHeight, halfWidth});
    for (float z : {-halfWidth, halfWidth - 0.08f}) {
        BusShell::Slab(*frame, {-0.03f, -kick, z}, {0.03f, lintel, z + 0.08f});
    }
    frame->subMeshes.clear();
    BusShell::Shape(*SceneParts::Child(*door, "Door Frame", glm::vec3(0.0f)), frame,
                    BusShell::kTrim);

    auto* doors = bus.AddComponent<engine::AnimationPlayer>();
    using Property = engine::AnimationClip::Property;
    auto opening = std::make_shared<engine::AnimationClip>("Doors Open", 0.8f);
    opening->AddKey("Front Door", Property::LocalPosition, 0.0f, closed);
    opening->AddKey("Front Door", Property::LocalPosition, 0.8f, open);
    auto closing = std::make_shared<engine::AnimationClip>("Doors Close", 0.8f);
    closing->AddKey("Front Door", Property::LocalPosition, 0.0f, open);
    closing->AddKey("Front Door", Property::LocalPosition, 0.8f, closed);
    doors->AddClip(opening);
    doors->AddClip(closing);
    return {doors, opening, closing};
}

// Rows behind the door, the aisle between them; the driver's seat in the cab. Each seat is a
// place to sit; the seats are drawn together with the rest of the inside.
void BusBuilder::Seats(engine::GameObject& bus, PlayerVariables& variables,
                       PartMesh& interior) const {
    auto seatAt = [&](const char* name, glm::vec3 at) {
        AddSeat(interior, at, design_.seatWidth, design_.seatColor);
        return &SceneParts::Child(bus, name, at)->transform();
    };
    for (int row = 0; row < design_.seatRows; ++row) {
        for (float x : design_.seatColumns) {
            PlayerVariables::PassengerSeat seat;
            seat.placeToSit =
                seatAt("Seat", {x, design_.floor, design_.firstRowZ - row * design_.rowPitch});
            seat.Available = true;
            variables.placesToSit.push_back(seat);
        }
    }
    variables.placeForDriverToSit.placeToSit =
        seatAt("Driver Seat", {design_.driverSeat.x, design_.floor, design_.driverSeat.y});
    variables.placeForDriverToSit.Available = false;
}

// The way in: up to the door from the road beside it, onto the step, and into the aisle.
void BusBuilder::BoardingPath(engine::GameObject& bus, PlayerVariables& variables) const {
    const float door = design_.doorMiddle();
    const float road = -BusDesign::kRideHeight;
    variables.pathToBus = {
        &SceneParts::Child(bus, "Path Door Outside", {design_.halfWidth + 0.95f, road, door},
                           {0, 270, 0})
             ->transform(),
        &SceneParts::Child(bus, "Path Door Step", {design_.halfWidth - 0.35f, design_.floor, door},
                           {0, 270, 0})
             ->transform(),
        &SceneParts::Child(bus, "Path Aisle", {0.0f, design_.floor, door - 0.8f}, {0, 180, 0})
             ->transform()};
}

// Behind and above, closer behind, the driver's seat; and the door while boarding.
void BusBuilder::Views(engine::GameObject& bus, PlayerVariables& variables) const {
    // The cab view is the driver's eye, just in front of the head (so the head is not in the
    // picture), tipped down a little to the road ahead. The arrow floats high in front of the
    // windscreen, above the line of sight.
    const glm::vec3 eye{design_.driverSeat.x, design_.floor + 1.25f, design_.driverSeat.y + 0.18f};
    PlayerVariables::CameraViewPoint cab =
        View(bus, "View Cab", eye, 0.0f, 0.0f, true, true, {0.6f, 0.95f, 5.5f});
    cab.ToLookAtPoint->SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
    cab.MaximumTilt = 0.0f;
    const BusDesign::TrailingView& far = design_.farView;
    const BusDesign::TrailingView& near = design_.nearView;
    variables.theCameraViewPoints = {
        View(bus, "View Far", far.point, far.distance, far.height, false, true, far.arrowOffset),
        View(bus, "View Near", near.point, near.distance, near.height, false, true,
             near.arrowOffset),
        cab};
    // The door view stands on the pavement ahead of the door at head height and looks back along
    // the bus, so the door is on one side and the people walking up from the stop on the other.
    const float door = design_.doorMiddle();
    PlayerVariables::CameraViewPoint doorView =
        View(bus, "View Door", {design_.halfWidth + 3.05f, 1.15f, door + 3.6f}, 0.0f, 0.0f, true,
             false, glm::vec3(0.0f));
    doorView.ToLookAtPoint->SetLocalRotation(
        engine::Rotation::LookRotation(glm::vec3(design_.halfWidth + 1.4f, 0.8f, door - 2.1f) -
                                       doorView.ToLookAtPoint->localPosition()));
    doorView.MinimumFOV = 55.0f;
    doorView.MaximumFOV = 55.0f;
    doorView.MaximumTilt = 0.0f;
    variables.lookAtDoorViewPoint = doorView;
}

void BusBuilder::Arrow(engine::GameObject& bus, PlayerVariables& variables) const {
    engine::GameObject* arrowObject = SceneParts::Child(bus, "Direction Arrow", design_.arrowAt);
    auto arrowMesh = std::make_shared<engine::Mesh>();
    arrowMesh->Append(*engine::MeshBuilder::Box({0.35f, 0.15f, 1.2f}),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.3f}));
    for (float side : {-1.0f, 1.0f}) {
        arrowMesh->Append(
            *engine::MeshBuilder::Box({0.25f, 0.15f, 0.9f}),
            glm::translate(glm::mat4(1.0f), {side * 0.28f, 0.0f, 0.15f}) *
                glm::rotate(glm::mat4(1.0f), glm::radians(side * 40.0f), glm::vec3(0, 1, 0)));
    }
    arrowMesh->subMeshes.clear();  // one colour, one draw
    BusShell::Shape(*arrowObject, arrowMesh, glm::vec4(0.3f, 0.95f, 0.3f, 1.0f));
    variables.theDirectionalArrow = arrowObject->AddComponent<DirectionalArrow>();
}

void BusBuilder::Tune(CarController& car) const {
    car.mass = design_.mass;
    car.maxMotorTorque = design_.maxMotorTorque;
    car.reverseTorque = design_.reverseTorque;
    car.brake = design_.brake;
    car.topSpeed = design_.topSpeed;
    car.maxSteerAngle = design_.maxSteerAngle;
    car.steerAngleAtTopSpeed = design_.steerAngleAtTopSpeed;
    car.suspensionStiffness = design_.suspensionStiffness;
    car.suspensionDamping = design_.suspensionDamping;
}
