#include "content/RoadNetwork.h"

size_t RoadNetwork::AddNode(glm::vec3 position, bool cars, bool pedestrians, bool trains) {
    Node node;
    node.position = position;
    node.AllowCars = cars;
    node.AllowPedestrians = pedestrians;
    node.AllowTrains = trains;
    nodes.push_back(node);
    return nodes.size() - 1;
}

size_t RoadNetwork::AddLine(size_t start, size_t end, std::vector<glm::vec3> points) {
    lines.push_back({start, end, std::move(points)});
    nodes[start].Lines.push_back(lines.size() - 1);
    return lines.size() - 1;
}

const RoadNetwork::Node* RoadNetwork::Find(glm::vec3 position) const {
    for (const Node& node : nodes) {
        if (glm::distance(node.position, position) < 0.01f) {
            return &node;
        }
    }
    return nullptr;
}

std::vector<glm::vec3> RoadNetwork::Path(const Line& line) const {
    std::vector<glm::vec3> path;
    path.reserve(line.bPoints.size() + 2);
    path.push_back(nodes[line.Start].position);
    path.insert(path.end(), line.bPoints.begin(), line.bPoints.end());
    path.push_back(nodes[line.End].position);
    return path;
}
