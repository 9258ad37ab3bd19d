/*
 * Turns the index-based road data into scene objects that point at each other. Way points are made
 * first, then their lines and curve points, and last the manager on the root object with its three
 * lists. The `nodes` list ties the steps together: its entry i is the way point for
 * network.nodes[i], so no node may be skipped. Indexes out of range are left out silently instead
 * of failing the build.
 */
#include "content/NetworkBuilder.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

namespace {

// Order and repeats are kept: with five nodes, {2, 9, 2} gives two references to node 2.
std::vector<engine::Ref<Traffic::WayPoint>> Listed(const std::vector<size_t>& indexes,
                                                   const std::vector<Traffic::WayPoint*>& nodes) {
    std::vector<engine::Ref<Traffic::WayPoint>> listed;
    listed.reserve(indexes.size());
    for (size_t index : indexes) {
        if (index < nodes.size()) {
            listed.emplace_back(nodes[index]);
        }
    }
    return listed;
}

}  // namespace

Traffic::WayPointManager* NetworkBuilder::Build(engine::Scene& scene, const RoadNetwork& network) {
    engine::GameObject* root = engine::GameObject::Create("Way Points", scene);
    std::vector<Traffic::WayPoint*> nodes;
    nodes.reserve(network.nodes.size());
    for (size_t i = 0; i < network.nodes.size(); ++i) {
        const RoadNetwork::Node& data = network.nodes[i];
        engine::GameObject* object =
            engine::GameObject::Create("Way Point " + std::to_string(i), scene);
        object->transform().SetParent(&root->transform(), false);
        // Set after the parent, so that joining the root cannot shift the final position.
        object->transform().SetPosition(data.position);
        auto* node = object->AddComponent<Traffic::WayPoint>();
        node->AllowCars = data.AllowCars;
        node->AllowPedestrians = data.AllowPedestrians;
        node->AllowTrains = data.AllowTrains;
        nodes.push_back(node);
    }
    // Lines second: a line may end at a node made after its start.
    for (size_t i = 0; i < network.nodes.size(); ++i) {
        Traffic::WayPoint* node = nodes[i];
        // Lines go to the node that lists them, whatever their Start says. An index listed by two
        // nodes is built twice, with separate curve points.
        for (size_t lineIndex : network.nodes[i].Lines) {
            if (lineIndex >= network.lines.size()) {
                continue;
            }
            const RoadNetwork::Line& data = network.lines[lineIndex];
            // Both ends are checked before any curve point is created, so a dropped line leaves no
            // stray objects in the scene.
            if (data.Start >= nodes.size() || data.End >= nodes.size()) {
                continue;
            }
            Traffic::WayPointManager::Line line;
            line.Start = nodes[data.Start];
            line.End = nodes[data.End];
            line.bPoints.reserve(data.bPoints.size());
            for (const glm::vec3& position : data.bPoints) {
                engine::GameObject* object = engine::GameObject::Create("Bezier Point", scene);
                object->transform().SetParent(&node->transform(), false);
                object->transform().SetPosition(position);
                auto* point = object->AddComponent<Traffic::BezierPoint>();
                // The point keeps its own copy of the position beside the transform's, so both are
                // set from the same value.
                point->myPosition = position;
                line.bPoints.emplace_back(point);
            }
            node->Lines.push_back(std::move(line));
        }
    }
    // An empty network still gets a root and a manager with empty lists. The returned pointer does
    // not own the manager, which belongs to the root object.
    auto* manager = root->AddComponent<Traffic::WayPointManager>();
    manager->TrafficCarWayPointList = Listed(network.TrafficCarWayPointList, nodes);
    manager->PedestriansWayPointList = Listed(network.PedestriansWayPointList, nodes);
    manager->TrainWayPointList = Listed(network.TrainWayPointList, nodes);
    return manager;
}
