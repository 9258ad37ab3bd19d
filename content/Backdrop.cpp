#include "content/Backdrop.h"

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace {

engine::GameObject* Shape(engine::Scene& scene, const std::string& name,
                          std::shared_ptr<engine::Mesh> mesh, glm::vec4 color, glm::vec3 position,
                          float yaw = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    return object;
}

}  // namespace

engine::GameObject* Backdrop::Build(engine::Scene& scene, glm::vec3 cameraPosition,
                                    glm::vec3 cameraEuler) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = kSky;
    engine::RenderSettings::fogStartDistance = 60.0f;
    engine::RenderSettings::fogEndDistance = 220.0f;
    engine::RenderSettings::ambientLight = {0.42f, 0.44f, 0.50f, 1.0f};

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(cameraPosition);
    cameraObject->transform().SetEulerAngles(cameraEuler);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = kSky;
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 400.0f;

    engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
    sun->transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;

    Shape(scene, "Grass", engine::MeshBuilder::Plane(600.0f, 600.0f), {0.33f, 0.56f, 0.28f, 1.0f},
          {0.0f, -0.02f, 0.0f});
    Shape(scene, "Road", engine::MeshBuilder::Box({12.0f, 0.04f, 400.0f}),
          {0.22f, 0.22f, 0.24f, 1.0f}, {0.0f, 0.0f, 0.0f});
    for (int i = -20; i <= 20; ++i) {
        Shape(scene, "Lane Marking", engine::MeshBuilder::Box({0.25f, 0.05f, 3.0f}),
              {0.95f, 0.95f, 0.9f, 1.0f}, {0.0f, 0.01f, i * 8.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        Shape(scene, "Pavement", engine::MeshBuilder::Box({4.0f, 0.25f, 400.0f}),
              {0.62f, 0.62f, 0.6f, 1.0f}, {side * 8.0f, 0.1f, 0.0f});
    }
    const glm::vec4 facades[] = {{0.80f, 0.55f, 0.40f, 1.0f},
                                 {0.90f, 0.85f, 0.70f, 1.0f},
                                 {0.55f, 0.62f, 0.72f, 1.0f},
                                 {0.75f, 0.40f, 0.35f, 1.0f},
                                 {0.85f, 0.75f, 0.45f, 1.0f}};
    for (int i = 0; i < 12; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const float height = 8.0f + static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 5) * 4.0f;
            const glm::vec4 color = facades[(i + (side > 0 ? 2 : 0)) % 5];
            Shape(scene, "Building", engine::MeshBuilder::Box({9.0f, height, 10.0f}), color,
                  {side * 16.0f, height / 2.0f, -40.0f + i * 12.0f});
        }
    }
    // A stop: pole, sign and shelter on the right pavement.
    Shape(scene, "Stop Pole", engine::MeshBuilder::Cylinder(0.08f, 3.0f, 12),
          {0.8f, 0.8f, 0.82f, 1.0f}, {7.0f, 1.6f, 12.0f});
    Shape(scene, "Stop Sign", engine::MeshBuilder::Box({0.9f, 0.9f, 0.08f}),
          {0.95f, 0.8f, 0.1f, 1.0f}, {7.0f, 3.0f, 12.0f});
    Shape(scene, "Shelter Roof", engine::MeshBuilder::Box({2.2f, 0.12f, 4.5f}),
          {0.25f, 0.45f, 0.7f, 1.0f}, {8.8f, 2.6f, 16.0f});
    Shape(scene, "Shelter Back", engine::MeshBuilder::Box({0.1f, 2.4f, 4.5f}),
          {0.7f, 0.85f, 0.95f, 1.0f}, {9.8f, 1.4f, 16.0f});
    // A bus waiting at the stop.
    Shape(scene, "Bus Body", engine::MeshBuilder::RoundedBox({2.5f, 2.9f, 11.0f}, 0.3f, 3),
          {0.95f, 0.72f, 0.12f, 1.0f}, {3.2f, 1.85f, 14.0f});
    Shape(scene, "Bus Windows", engine::MeshBuilder::Box({2.56f, 0.9f, 9.6f}),
          {0.15f, 0.22f, 0.3f, 1.0f}, {3.2f, 2.35f, 14.2f});
    for (float z : {10.5f, 17.5f}) {
        for (float x : {1.95f, 4.45f}) {
            auto* wheel = Shape(scene, "Bus Wheel", engine::MeshBuilder::Cylinder(0.5f, 0.4f, 16),
                                {0.1f, 0.1f, 0.1f, 1.0f}, {x, 0.5f, z});
            wheel->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        }
    }
    return cameraObject;
}
