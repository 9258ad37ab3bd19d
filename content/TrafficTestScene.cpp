#include "content/TrafficTestScene.h"

#include "content/City.h"
#include "content/GameContent.h"
#include "content/GridDistrict.h"
#include "content/GridNetwork.h"
#include "content/NetworkRibbons.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace {

void Ribbons(engine::Scene& scene, const RoadNetwork& network, NetworkRibbons::Kind kind,
             const char* name, glm::vec4 color, float width) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = NetworkRibbons::Build(network, kind, width, 0.35f);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
}

}  // namespace

void TrafficTestScene::Build(engine::Scene& scene, const GameContent& content) {
    const GridLayout& grid = content.Grid();
    City::LightTheSky(scene);
    // Seen from high up the whole district must stay clear of the fog.
    engine::RenderSettings::fogStartDistance = 350.0f;
    engine::RenderSettings::fogEndDistance = 900.0f;
    GridDistrict::Build(scene, grid);

    const RoadNetwork network = GridNetwork::Build(grid);
    Ribbons(scene, network, NetworkRibbons::Kind::Cars, "Car Lines", {1.0f, 0.85f, 0.1f, 1.0f},
            0.5f);
    Ribbons(scene, network, NetworkRibbons::Kind::Pedestrians, "Pedestrian Lines",
            {0.2f, 0.6f, 1.0f, 1.0f}, 0.4f);
    Ribbons(scene, network, NetworkRibbons::Kind::Trains, "Train Line", {0.9f, 0.1f, 0.6f, 1.0f},
            0.6f);

    // A fixed high view over the south-west until the free camera comes.
    const glm::vec3 lo = grid.Junction(0, 0);
    const glm::vec3 hi{grid.Yard().max.x, 0.0f, grid.Junction(grid.blocksX, grid.blocksZ).z};
    const glm::vec3 middle = (lo + hi) / 2.0f;
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(middle + glm::vec3(0.0f, 230.0f, -150.0f));
    cameraObject->transform().LookAt(middle + glm::vec3(0.0f, 0.0f, 10.0f));
    auto* lens = cameraObject->AddComponent<engine::Camera>();
    lens->backgroundColor = City::kSky;
    lens->fieldOfView = 55.0f;
    lens->farClipPlane = 1500.0f;
}
