/*
 * Assembles a scene's traffic on one new object and returns its manager. The way points come
 * before the railway, which is built with them, and the lights are woken last.
 */
#include "content/StreetTraffic.h"

#include "content/GameContent.h"
#include "content/NetworkBuilder.h"
#include "content/RailwayBuilder.h"
#include "content/SceneLights.h"
#include "engine/object/GameObject.h"
#include "traffic/TrafficManager.h"
#include "traffic/WayPointManager.h"

Traffic::TrafficManager* StreetTraffic::Build(engine::Scene& scene, const GameContent& content,
                                              const RoadNetwork& network, bool carsAndPeople) {
    engine::GameObject* object = engine::GameObject::Create("Traffic", scene);
    auto* traffic = object->AddComponent<Traffic::TrafficManager>();
    traffic->theWayPointManager = NetworkBuilder::Build(scene, network);
    // When this is skipped both prefab lists stay as the manager made them; way points, railway
    // and lights are built either way.
    if (carsAndPeople) {
        traffic->carTraffic.prefabs = content.CarTemplates();
        traffic->pedestrianTraffic.prefabs = content.PedestrianTemplates();
    }
    RailwayBuilder::Build(scene, content.Grid(), *traffic->theWayPointManager, content.Trains());
    SceneLights::Wake(scene);
    return traffic;
}
