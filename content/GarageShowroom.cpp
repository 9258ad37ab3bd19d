#include "content/GarageShowroom.h"

#include <memory>
#include <string>

#include "camera/TouchCameraOrbit.h"
#include "content/SceneParts.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

// Far enough from the menu's street that none of it shows through the open roof.
const glm::vec3 kRoom{0.0f, 0.0f, 520.0f};
constexpr float kFloorTop = 0.3f;  // the turntable's top
// A bus's origin sits this far above the ground its wheels stand on.
constexpr float kBusRideHeight = 0.65f;

void Shape(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
           glm::vec4 color, glm::vec3 at) {
    engine::GameObject* object = SceneParts::Child(parent, name, at);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
}

}  // namespace

GarageShowroom::Parts GarageShowroom::Build(engine::Scene& scene) {
    engine::GameObject* room = engine::GameObject::Create("Garage Showroom", scene);
    room->transform().SetPosition(kRoom);
    Shape(*room, "Garage Floor", engine::MeshBuilder::Box({60.0f, 0.2f, 60.0f}),
          {0.30f, 0.31f, 0.34f, 1.0f}, {0.0f, -0.1f, 0.0f});
    Shape(*room, "Turntable", engine::MeshBuilder::Cylinder(10.5f, 0.3f, 48),
          {0.55f, 0.56f, 0.6f, 1.0f}, {0.0f, kFloorTop - 0.15f, 0.0f});
    Shape(*room, "Turntable Rim", engine::MeshBuilder::Cylinder(10.8f, 0.12f, 48),
          {0.96f, 0.74f, 0.12f, 1.0f}, {0.0f, 0.06f, 0.0f});
    // Walls on three sides and a band of colour along them, so the turning view has landmarks.
    const struct {
        glm::vec3 size;
        glm::vec3 at;
    } walls[] = {{{60.0f, 14.0f, 0.4f}, {0.0f, 7.0f, -30.0f}},
                 {{0.4f, 14.0f, 60.0f}, {-30.0f, 7.0f, 0.0f}},
                 {{0.4f, 14.0f, 60.0f}, {30.0f, 7.0f, 0.0f}},
                 {{60.0f, 14.0f, 0.4f}, {0.0f, 7.0f, 30.0f}}};
    for (const auto& wall : walls) {
        Shape(*room, "Garage Wall", engine::MeshBuilder::Box(wall.size),
              {0.78f, 0.80f, 0.84f, 1.0f}, wall.at);
        glm::vec3 band = wall.size;
        band.y = 1.2f;
        band.x = band.x < 1.0f ? 0.5f : band.x;
        band.z = band.z < 1.0f ? 0.5f : band.z;
        Shape(*room, "Garage Wall Band", engine::MeshBuilder::Box(band),
              {0.20f, 0.42f, 0.78f, 1.0f}, {wall.at.x, 2.2f, wall.at.z});
    }
    for (float x : {-18.0f, -6.0f, 6.0f, 18.0f}) {
        Shape(*room, "Garage Lamp", engine::MeshBuilder::Box({6.0f, 0.2f, 0.8f}),
              {1.0f, 0.98f, 0.9f, 1.0f}, {x, 13.0f, 0.0f});
    }

    Parts parts;
    engine::GameObject* car =
        SceneParts::Child(*room, "Car Holder", {0.0f, kFloorTop + kBusRideHeight, 0.0f});
    parts.carHolder = &car->transform();
    // Beside the door, turned towards where the camera starts.
    engine::GameObject* driver =
        SceneParts::Child(*room, "Driver Holder", {5.2f, kFloorTop, 9.0f}, {0.0f, 35.0f, 0.0f});
    parts.driverHolder = &driver->transform();

    // The rig turns about the bus's middle; the camera sits behind it and looks at that point.
    engine::GameObject* rig =
        SceneParts::Child(*room, "Garage Camera Rig", {0.0f, 1.8f, 0.0f}, {18.0f, 215.0f, 0.0f});
    auto* orbit = rig->AddComponent<TouchCameraOrbit>();
    orbit->InCustomizeMenu = true;
    orbit->horozontalSpeed = 0.6f;
    orbit->verticalSpeed = 0.4f;
    orbit->MaxSMoveSpeed = 12;
    engine::GameObject* cameraObject =
        SceneParts::Child(*rig, "Garage Camera", {0.0f, 0.0f, -21.0f});
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = {0.16f, 0.18f, 0.22f, 1.0f};
    rig->SetActive(false);
    parts.cameraRig = rig;
    return parts;
}
