#include "content/SceneParts.h"
#include "content/BusFactory.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PeopleFactory.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizeBehaviour.h"
#include "customization/DriverCustomization.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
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

namespace {

const glm::vec4 kYellow{0.96f, 0.74f, 0.12f, 1.0f};
const glm::vec4 kTrim{0.18f, 0.18f, 0.2f, 1.0f};
const glm::vec4 kGlass{0.12f, 0.18f, 0.26f, 1.0f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};

engine::MeshRenderer* Shape(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                            glm::vec4 color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(object.name, color));
    return renderer;
}

// The bus's origin is its centre of mass, 0.65 m above the road; the floor is 0.25 m above it.
constexpr float kFloor = 0.25f;

CarController* BuildCityBus() {
    engine::GameObject* bus = engine::CreateTemplate("City Bus");
    bus->tag = "Player";
    auto* body = bus->AddComponent<engine::Rigidbody>();
    body->angularDrag = 0.5f;
    auto* chassis = bus->AddComponent<engine::BoxCollider>();
    chassis->size = {2.5f, 2.8f, 12.0f};
    chassis->center = {0.0f, 1.6f, 0.0f};

    // Body: sub-mesh 0 is the dark skirt, sub-mesh 1 the paint.
    engine::GameObject* shell = SceneParts::Child(*bus, "Body", {0.0f, 0.0f, 0.0f});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*engine::MeshBuilder::Box({2.52f, 0.5f, 12.02f}),
                 glm::translate(glm::mat4(1.0f), {0.0f, 0.45f, 0.0f}));
    mesh->Append(*engine::MeshBuilder::RoundedBox({2.5f, 2.4f, 12.0f}, 0.25f, 3),
                 glm::translate(glm::mat4(1.0f), {0.0f, 1.85f, 0.0f}));
    auto* bodyRenderer = shell->AddComponent<engine::MeshRenderer>();
    bodyRenderer->mesh = mesh;
    bodyRenderer->materials = {std::make_shared<engine::Material>("Trim", kTrim),
                               std::make_shared<engine::Material>("Paint", kYellow)};
    Shape(*SceneParts::Child(*bus, "Side Windows", {0.0f, 2.25f, -0.4f}),
          engine::MeshBuilder::Box({2.56f, 0.95f, 9.6f}), kGlass);
    Shape(*SceneParts::Child(*bus, "Windscreen", {0.0f, 2.0f, 6.0f}), engine::MeshBuilder::Box({2.2f, 1.4f, 0.06f}),
          kGlass);
    Shape(*SceneParts::Child(*bus, "Rear Window", {0.0f, 2.3f, -6.0f}), engine::MeshBuilder::Box({2.0f, 0.8f, 0.06f}),
          kGlass);
    engine::GameObject* sign = SceneParts::Child(*bus, "Route Sign", {0.0f, 2.85f, 6.02f});
    Shape(*sign, engine::MeshBuilder::Box({1.6f, 0.3f, 0.04f}), {0.1f, 0.1f, 0.1f, 1.0f});
    auto* route = SceneParts::Child(*sign, "Route Text", {0.0f, -0.12f, 0.04f}, {0.0f, 180.0f, 0.0f})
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
            engine::GameObject* tyre = SceneParts::Child(*holder, "Tyre", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
            customize->wheels.push_back(
                Shape(*tyre, engine::MeshBuilder::Cylinder(0.5f, 0.36f, 18), kTyre));
            wheel.visual = &holder->transform();
            vehicle->wheels.push_back(wheel);
        }
    }
    for (float z : {6.07f, -6.07f}) {
        engine::GameObject* plate = SceneParts::Child(*bus, z > 0 ? "Front Plate" : "Rear Plate", {0.0f, 0.55f, z});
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
    Shape(*door, engine::MeshBuilder::Box({0.05f, 2.1f, 1.2f}), kGlass);
    auto* doors = bus->AddComponent<engine::AnimationPlayer>();
    auto open = std::make_shared<engine::AnimationClip>("Doors Open", 0.8f);
    open->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.0f, {1.27f, 1.35f, 4.6f});
    open->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.8f, {1.42f, 1.35f, 5.7f});
    auto close = std::make_shared<engine::AnimationClip>("Doors Close", 0.8f);
    close->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.0f, {1.42f, 1.35f, 5.7f});
    close->AddKey("Front Door", engine::AnimationClip::Property::LocalPosition, 0.8f, {1.27f, 1.35f, 4.6f});
    doors->AddClip(open);
    doors->AddClip(close);

    auto* variables = bus->AddComponent<PlayerVariables>();
    variables->doorAnimation = doors;
    variables->openAnimation = open;
    variables->closeAnimation = close;
    // Seats in rows of four behind the door, the aisle between them.
    for (int row = 0; row < BusFactory::kSeats / 4; ++row) {
        for (float x : {-0.85f, -0.4f, 0.4f, 0.85f}) {
            PlayerVariables::PassengerSeat seat;
            seat.placeToSit = &SceneParts::Child(*bus, "Seat", {x, kFloor, 3.0f - row * 1.3f})->transform();
            seat.Available = true;
            variables->placesToSit.push_back(seat);
        }
    }
    variables->placeForDriverToSit.placeToSit =
        &SceneParts::Child(*bus, "Driver Seat", {-0.6f, kFloor, 5.0f})->transform();
    variables->placeForDriverToSit.Available = false;
    // The way in: up to the door from the pavement, through it, and into the aisle.
    variables->pathToBus = {
        &SceneParts::Child(*bus, "Path Door Outside", {2.2f, kFloor - 0.9f, 4.6f}, {0, 270, 0})->transform(),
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
    variables->theCameraViewPoints = {
        view("View Far", {0.0f, 2.6f, 2.0f}, 16.0f, 6.0f, false, true, {0.0f, 1.6f, 1.0f}),
        view("View Near", {0.0f, 2.4f, 1.0f}, 10.0f, 3.5f, false, true, {0.0f, 1.6f, 2.0f}),
        view("View Cab", {-0.6f, 2.45f, 5.3f}, 0.0f, 0.0f, true, true, {0.6f, 0.1f, 3.0f})};
    variables->lookAtDoorViewPoint =
        view("View Door", {1.4f, 1.6f, 4.0f}, 7.0f, 2.5f, false, false, glm::vec3(0.0f));

    engine::GameObject* arrowObject = SceneParts::Child(*bus, "Direction Arrow", {0.0f, 4.2f, 3.0f});
    auto arrowMesh = std::make_shared<engine::Mesh>();
    arrowMesh->Append(*engine::MeshBuilder::Box({0.35f, 0.15f, 1.2f}),
                      glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.3f}));
    for (float side : {-1.0f, 1.0f}) {
        arrowMesh->Append(*engine::MeshBuilder::Box({0.25f, 0.15f, 0.9f}),
                          glm::translate(glm::mat4(1.0f), {side * 0.28f, 0.0f, 0.15f}) *
                              glm::rotate(glm::mat4(1.0f), glm::radians(side * 40.0f),
                                          glm::vec3(0, 1, 0)));
    }
    auto* arrowRenderer = arrowObject->AddComponent<engine::MeshRenderer>();
    arrowRenderer->mesh = arrowMesh;
    arrowRenderer->materials = {std::make_shared<engine::Material>("Arrow", glm::vec4(0.3f, 0.95f, 0.3f, 1.0f))};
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
    } paints[] = {{kYellow, 0}, {{0.85f, 0.2f, 0.18f, 1.0f}, 500}, {{0.2f, 0.45f, 0.85f, 1.0f}, 500},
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
